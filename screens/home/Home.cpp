/*
 * Builds the title screen in init and then plays its entrance as a chain of actions. The title and
 * the start button begin above the top edge; onEnterTransitionDidFinish drops the title, whose
 * last step calls titleCallFuc to drop the button, whose last step calls playBtnScaleAction to
 * start the pulse. Nodes are found again by tag, so a step that can't find its node ends the chain
 * quietly. The music runs beside this: onEnter starts it and the corner switch pauses or resumes
 * it.
 */
#include "screens/home/Home.h"

#include "app/design/AppSettings.h"
#include "engine/actions/Actions.h"
#include "engine/core/Engine.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/core/Sprite.h"
#include "screens/chapters/LevelView.h"

namespace primer {

using engine::MenuItem;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {
constexpr const char* kMusic = "app_bg.ogg";
constexpr const char* kTitleSound = "title.ogg";
constexpr const char* kPictureSound = "list_boy.ogg";
constexpr const char* kBeeSound = "home_mifeng.ogg";
constexpr const char* kAntSound = "home_mayi.ogg";
}  // namespace

Home::Home(engine::Engine& engine) : ScreenOf(engine) {
    auto& audio = engine.audio();
    audio.preloadMusic(kMusic);
    for (const char* effect : {kTitleSound, kClickSound, kPictureSound, kBeeSound, kAntSound})
        audio.preloadEffect(effect);
}

bool Home::init() {
    if (!Screen::init()) return false;
    engine::Engine& e = engine();
    const DesignSpace ds = design();
    e.log().printf("WIDTH:%f HEIGHT:%f", ds.sx, ds.sy);

    addBackdrop();
    auto menu = menuAtOrigin();
    // Tagged because the start button lies inside it, and both later steps of the entrance reach
    // the button through the menu.
    addChild(menu, 1, kMenuTag);

    drawForbiddenSp("dong_15-1.png", {660, 407.275f});
    drawBGObjects("dong_11-1.png", "dong_11-2.png", {-120.575f, 408.55f}, 0);
    drawBGObjects("dong_13-1.png", "dong_13-2.png", {263.7f, 324.275f}, 0);
    drawForbiddenSp("dong_10-1.png", {-28.275f, 298.75f});
    drawForbiddenSp("dong_9-1.png", {-71.4f, 277});
    drawForbiddenSp("dong_8-1.png", {-45.25f, 76.625f});
    drawForbiddenSp("dong_7-1.png", {840.05f, 128.55f});
    drawForbiddenSp("dong_5-1.png", {-18.25f, 509.1f});
    drawForbiddenSp("dong_6-1.png", {784.125f, 527.475f});

    auto onMenu = [this](MenuItem* item) { menuCallback(item); };
    auto picture = engine::MenuItemImage::create(e, "dong_1-1.png", "dong_1-2.png", onMenu);
    ds.placeCorner(*picture, {610, 357.275f});
    menu->addChild(picture, 0, kPictureButtonTag);

    // The title starts above the top edge and drops in once the screen is shown.
    auto title = Sprite::create(e, "dong_4-1.png");
    title->setPosition(ds.point(512, 988));
    ds.applyScale(*title);
    addChild(title, 0, kTitleTag);

    // Centred so that it can pulse about its middle; its left edge sits on x 422.95.
    auto start = engine::MenuItemImage::create(e, "btn_plag_3-1.png", "btn_plag_3-2.png", onMenu);
    start->setAnchorPoint({0.5f, 0.5f});
    // Same x as the landing point in titleCallFuc, so the button drops straight down. With a width
    // of 180 the centre is 422.95 + 90 = 512.95.
    start->setPosition(ds.point(422.95f + start->contentSize().width / 2, 968));
    ds.applyScale(*start);
    menu->addChild(start, 0, kStartButtonTag);

    // The face shown first tells the music state: A while it plays, B while paused.
    bool playing = settings().isMusicOn();
    auto music = cornerToggle({"btn_plag_2-1.png", "btn_plag_2-2.png"},
                              {"btn_plag_2-3.png", "btn_plag_2-4.png"}, playing, {934.8f, 746.4f},
                              [this](MenuItem* item) { toggleBoldface(item); });
    menu->addChild(music, 0);

    // The bee's and the ant's points are handed over already scaled and are scaled again
    // by drawBGObjects; their places on screen depend on that.
    drawBGObjects("dong_18-1.png", "dong_18-2.png", ds.point(328.625f, 543), kBeeTag);
    drawBGObjects("dong_16-1.png", "dong_16-2.png", ds.point(1110.775f, 543), kAntTag);

    setTouchEnabled(true);
    return true;
}

// The sprite opens on the first image, and the loop then has no end of its own. The tag matters
// just for the bee and the ant, which touchesBegan looks up; the others pass 0.
void Home::drawBGObjects(const std::string& first, const std::string& second, Vec2 point, int tag) {
    engine::Engine& e = engine();
    auto sprite = Sprite::create(e, first);
    design().placeCorner(*sprite, point);
    addChild(sprite, 0, tag);
    auto animation = engine::Animation::createFromFiles(e, {first, second}, 0.75f, true);
    sprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}

void Home::drawForbiddenSp(const std::string& image, Vec2 point) {
    addSpriteObject(image, point);
}

void Home::menuCallback(MenuItem* item) {
    if (!item) return;
    switch (item->tag()) {
        case kPictureButtonTag:
            playButtonSound(kPictureSound);
            break;
        case kStartButtonTag: {
            playButtonSound(kClickSound);
            engine::Engine& e = engine();
            e.director().replaceScene([&e] { return LevelView::scene(e); }, 0.75f);
            break;
        }
        default:
            break;
    }
}

// Goes by the stored flag, not by the item it is handed. The flag is written with each change, so
// the next click takes the other branch.
void Home::toggleBoldface(MenuItem*) {
    playButtonSound(kClickSound);
    AppSettings store = settings();
    if (store.isMusicOn()) {
        store.setMusicOn(false);
        engine().audio().pauseMusic();
    } else {
        store.setMusicOn(true);
        engine().audio().resumeMusic();
    }
}

void Home::onEnter() {
    Layer::onEnter();
    // Every entry starts the music, whatever the switch says.
    engine().audio().playMusic(kMusic, true);
    engine().audio().setMusicVolume(1.0f);
}

// Waiting for the transition keeps the drop from being spent while the screen is still coming in.
// The sound starts together with the two-second move, not after it.
void Home::onEnterTransitionDidFinish() {
    Layer::onEnterTransitionDidFinish();
    Node* title = getChildByTag(kTitleTag);
    if (!title) return;
    // The position is that of the title's centre, hence the half height: a title 200 high lands at
    // 652.1 - 100 = 552.1.
    const DesignSpace ds = design();
    // The title's top edge lands on design y 652.1.
    Vec2 landing = ds.point(512, 652.1f - title->contentSize().height / 2);
    title->runAction(engine::Sequence::create(
        {engine::EaseExponentialInOut::create(engine::MoveTo::create(2, landing)),
         engine::CallFunc::create([this] { titleCallFuc(); })}));
    playButtonSound(kTitleSound);
}

void Home::titleCallFuc() {
    Node* menu = getChildByTag(kMenuTag);
    Node* start = menu ? menu->getChildByTag(kStartButtonTag) : nullptr;
    if (!start) return;
    const DesignSpace ds = design();
    // Taken unscaled, in design units, since ds.point scales the sum: a button 100 high gets its
    // centre at 430.75 - 50 = 380.75.
    engine::Size s = start->contentSize();
    // Left edge on x 422.95, top edge on y 430.75.
    Vec2 landing = ds.point(422.95f + s.width / 2, 430.75f - s.height / 2);
    start->runAction(engine::Sequence::create(
        {engine::EaseBounceInOut::create(engine::MoveTo::create(0.65f, landing)),
         engine::CallFunc::create([this] { playBtnScaleAction(); })}));
}

// ScaleTo sets the scale outright, so the design factors must be in both steps: at sx 0.5 the
// button swings between 0.6 and 0.5. Without them it would lose the scale init gave it. One pulse
// takes two seconds.
void Home::playBtnScaleAction() {
    Node* menu = getChildByTag(kMenuTag);
    Node* start = menu ? menu->getChildByTag(kStartButtonTag) : nullptr;
    if (!start) return;
    const DesignSpace ds = design();
    start->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(1, 1.2f * ds.sx, 1.2f * ds.sy),
                                  engine::ScaleTo::create(1, ds.sx, ds.sy)})));
}

void Home::touchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    // Just the first finger counts. Its point is brought into this layer's space, the one the bee
    // and the ant are placed in.
    Vec2 p = convertToNodeSpace(touches.front()->location);
    // The bee wins where the two overlap.
    Node* bee = getChildByTag(kBeeTag);
    Node* ant = getChildByTag(kAntTag);
    if (hits(bee, p))
        engine().audio().playEffect(kBeeSound);
    else if (hits(ant, p))
        engine().audio().playEffect(kAntSound);
}

}  // namespace primer
