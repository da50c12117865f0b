/*
 * Shows one passage, plays its recording and lets the reader step to its neighbours or run voice
 * recording and playback through the host. The constructor settles passageIndex_, which the text
 * and the recording follow; step changes it, publishes it and has wordUpdate refresh the view.
 * isRecording_ and isPlaying_ are kept from being true together, and either one blocks stepping
 * and leaving. toggleVoice flips them on a tap, and hostCalled clears them when the host reports
 * the end.
 */
#include "screens/reading/JingDu.h"

#include <cmath>

#include "app/design/HostCommands.h"
#include "app/design/PrimerNumbers.h"
#include "engine/actions/Actions.h"
#include "engine/core/Engine.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "scenes/SceneRegistry.h"
#include "screens/reading/TongDu.h"

namespace primer {

using engine::Node;
using engine::RefPtr;
using engine::Sprite;
using engine::Vec2;

namespace {
// The text viewport, design units.
constexpr engine::Rect kViewport{187, 350, 650, 300};
constexpr float kButtonRowY = 265.65f;
constexpr float kPulseScale = 1.2f;
constexpr float kPulseSeconds = 1;
constexpr float kFadeSeconds = 0.75f;

engine::Size scaled(const DesignSpace& ds, engine::Size size) {
    return {size.width * ds.sx, size.height * ds.sy};
}
}  // namespace

JingDu::JingDu(engine::Engine& engine) : ScreenOf(engine) {
    // The texts are read first so that an index from an old or edited settings file is
    // brought into the list before anything is loaded for it.
    passages_ = PassageTexts::load(engine.assets(), engine.log());
    passageIndex_ = passages_.nearestPassage(settings().selectedPassage(), engine.log());
    engine.shownIndex().publish(passageIndex_);
    engine.audio().preloadEffect(kClickSound);
    engine.audio().preloadEffect(PassageTexts::recordingName(passageIndex_));
}

bool JingDu::init() {
    if (!Screen::init()) return false;
    engine::Engine& e = engine();
    const DesignSpace ds = design();

    addBgLayer();

    auto back = engine::MenuItemImage::create(e, "btn_plag_4-1.png", "btn_plag_4-2.png",
                                              [this](engine::MenuItem* i) { menuCallback(i); });
    ds.placeCornerButton(*back, {22.275f, 746.4f});

    auto previous = addArrow("btn_plag_14-2.png", kPreviousTag);
    // This puts the arrow's left edge at 50 and the next arrow's right edge at 974, the same
    // margin in a width of 1024. At 60 wide the centres are 80 and 944.
    previous->setPosition(ds.point(previous->contentSize().width / 2 + 50, 384));
    if (passageIndex_ == 0) previous->runAction(engine::Hide::create());
    auto next = addArrow("btn_plag_14-1.png", kNextTag);
    next->setPosition(ds.point(974 - next->contentSize().width / 2, 384));

    textLabel_ = engine::Label::create(e, passages_.text(passageIndex_), kFont, kFontSize,
                                       scaled(ds, kLabelBox));
    textScrollView_ = engine::ScrollView::create(e, scaled(ds, kViewport.size), textLabel_);
    textScrollView_->setPosition(ds.point(kViewport.origin));
    textScrollView_->setDirection(engine::ScrollView::Direction::Vertical);
    textScrollView_->setBounceable(false);
    textLabel_->setTag(kLabelTag);
    // Comes after the direction and bounce settings, because it relies on the view clamping its
    // offset.
    scrollToTop();
    addChild(textScrollView_, 0, kTextTag);

    addChild(menuAtOrigin({back}), 2);

    auto bar = Sprite::create(e, "btn_plag_13-3.png");
    bar->setPosition(ds.point(510, kButtonRowY));
    bar->setScale(1.3f * ds.sx, 1);
    addChild(bar, 0);
    auto record = Sprite::create(e, "btn_plag_13-1.png");
    record->setPosition(ds.point(570, kButtonRowY));
    addChild(record, 0, kRecordTag);
    auto play = Sprite::create(e, "btn_plag_13-4.png");
    play->setPosition(ds.point(450.275f, kButtonRowY));
    addChild(play, 0, kPlayTag);

    playWordMusic(PassageTexts::recordingName(passageIndex_));
    setTouchMode(TouchMode::AllAtOnce);
    setTouchEnabled(true);
    return true;
}

RefPtr<Sprite> JingDu::addArrow(const char* image, int tag) {
    auto arrow = Sprite::create(engine(), image);
    arrow->setOpacity(kArrowOpacity);
    addChild(arrow, 0, tag);
    return arrow;
}

void JingDu::addBgLayer() {
    engine::Engine& e = engine();
    int n = int(e.random().next() % PrimerNumbers::kSceneLayers) + 1;
    if (auto layer = createSceneLayer(e, n)) addChild(layer, -2, kSceneLayerTag);
}

// A new text can change the label's height, so the container's size is set before the offset. A
// label 900 high in a window 300 high asks for -900 and ends at 300 - 900 = -600, where the two
// top edges meet.
void JingDu::scrollToTop() {
    if (!textScrollView_ || !textLabel_) return;
    textScrollView_->container()->setContentSize(textLabel_->contentSize());
    // Past the top end: without bouncing the view clamps it to the label's top edge.
    textScrollView_->setContentOffset({0, -textLabel_->contentSize().height});
}

// Refreshes what depends on passageIndex_, so step calls it after changing the index. At either
// end one arrow is hidden and the scene stays; in between, both arrows return and a new scene is
// drawn.
void JingDu::wordUpdate() {
    Node* previous = getChildByTag(kPreviousTag);
    Node* next = getChildByTag(kNextTag);
    if (passageIndex_ == 0) {
        if (previous) previous->runAction(engine::Hide::create());
    } else if (passageIndex_ == passages_.count() - 1) {
        if (next) next->runAction(engine::Hide::create());
    } else {
        for (Node* arrow : {previous, next}) {
            if (!arrow) continue;
            // step sets an arrow's opacity to 0 when there is nowhere to go, and Show affects
            // visibility alone, so the opacity is set again.
            arrow->setOpacity(kArrowOpacity);
            arrow->runAction(engine::Show::create());
        }
        // addBgLayer adds without looking for an old layer, so the previous one is taken out first
        // or they would pile up under one tag.
        removeChildByTag(kSceneLayerTag);
        addBgLayer();
    }
    if (textLabel_) textLabel_->setString(passages_.text(passageIndex_));
    scrollToTop();
    preNextEffect();
}

// Silences what is sounding first, so a second tap on the text doesn't overlap two recordings. The
// id is kept for menuCallback, which stops the recording on leaving.
void JingDu::playWordMusic(const std::string& file) {
    engine::Audio& audio = engine().audio();
    audio.stopEffect(effectId_);
    audio.stopAllEffects();
    effectId_ = audio.playEffect(file);
    audio.setEffectsVolume(1.0f);
}

void JingDu::preNextEffect() {
    // Away from both ends both neighbours exist: at 12 it loads 11 and 13.
    if (passageIndex_ == 0 || passageIndex_ == passages_.count() - 1) return;
    engine().audio().preloadEffect(PassageTexts::recordingName(passageIndex_ - 1));
    engine().audio().preloadEffect(PassageTexts::recordingName(passageIndex_ + 1));
}

void JingDu::scaleSpAction(Sprite* sprite) {
    if (!sprite) return;
    sprite->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(kPulseSeconds, kPulseScale),
                                  engine::ScaleTo::create(kPulseSeconds, 1.0f)})));
}

void JingDu::menuCallback(engine::MenuItem*) {
    // The flag is tested first, so a second tap during the fade neither opens the message box nor
    // replaces the scene again.
    if (isLeaving_ || busy()) return;
    isLeaving_ = true;
    engine::Engine& e = engine();
    e.audio().stopEffect(effectId_);
    playButtonSound(kClickSound);
    e.director().replaceScene([&e] { return TongDu::scene(e); }, kFadeSeconds);
}

// Not a plain query: it also shows the message box when it answers true, so it belongs where the
// user has just asked for something.
bool JingDu::busy() {
    if (!isRecording_ && !isPlaying_) return false;
    engine().messageBox().show(kBusyText, kBusyTitle);
    return true;
}

void JingDu::sendToHost(const char* command) {
    // A host without the method skips the call; the screen goes on as if it had been made.
    engine().javaHost().callStaticStringMethod(voiceRecorderMethod(), command);
}

void JingDu::step(int delta) {
    if (busy()) return;
    engine().audio().playEffect(kClickSound);
    int target = passageIndex_ + delta;
    // At passage 0 a step back gives -1: the index and the published value stay, no recording
    // starts, and the arrow is made transparent. touchesBegan hits hidden arrows too, so this case
    // does come up.
    if (target >= 0 && target < passages_.count()) {
        passageIndex_ = target;
        engine().shownIndex().publish(passageIndex_);
        playWordMusic(PassageTexts::recordingName(passageIndex_));
    } else if (Node* arrow = getChildByTag(delta < 0 ? kPreviousTag : kNextTag)) {
        arrow->setOpacity(0);
    }
    wordUpdate();
}

// on refers to isRecording_ or isPlaying_ itself, so flipping it changes the screen's state. It
// flips before the command is picked: false becomes true and sends start. While the other voice
// runs, the tap is ignored without a message.
void JingDu::toggleVoice(int tag, bool& on, bool other, const char* start, const char* stop) {
    if (other) return;
    engine::Audio& audio = engine().audio();
    audio.stopAllEffects();
    audio.playEffect(kClickSound);
    on = !on;
    sendToHost(on ? start : stop);
    if (on)
        scaleSpAction(dynamic_cast<Sprite*>(getChildByTag(tag)));
    else
        settle(tag);
}

// Ends the pulse, which has no end of its own. Stopping alone would leave the button at whatever
// size it had reached, say 1.13.
void JingDu::settle(int tag) {
    if (Node* button = getChildByTag(tag)) {
        button->stopAllActions();
        button->setScale(1.0f);
    }
}

void JingDu::onEnter() {
    ScreenOf::onEnter();
    engine().director().hostCallDispatcher().add(this,
                                                 RefPtr<engine::Ref>(static_cast<Node*>(this)));
}

void JingDu::onExit() {
    engine().director().hostCallDispatcher().remove(this);
    ScreenOf::onExit();
}

// The voice has already ended, so no command goes back. An end reported after the user's own stop
// finds the flag false and is ignored.
void JingDu::hostCalled(const engine::HostCall& call) {
    if (call.name != kVoiceEnded) return;
    if (call.argument == kVoiceEndedRecord && isRecording_) {
        isRecording_ = false;
        settle(kRecordTag);
    } else if (call.argument == kVoiceEndedPlay && isPlaying_) {
        isPlaying_ = false;
        settle(kPlayTag);
    }
}

void JingDu::touchesBegan(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    // Stored before the leaving check, because touchesEnded measures from it even then.
    touchBeganPos_ = convertToNodeSpace(touches.front()->location);
    // The tap on the text still replays while the screen fades out; nothing else starts.
    if (isLeaving_) return;
    // First hit wins; a hidden arrow is hit like a shown one.
    for (int tag : {kPreviousTag, kNextTag, kRecordTag, kPlayTag}) {
        Node* child = getChildByTag(tag);
        if (!hits(child, touchBeganPos_)) continue;
        switch (tag) {
            case kPreviousTag:
                step(-1);
                break;
            case kNextTag:
                step(+1);
                break;
            case kRecordTag:
                toggleVoice(kRecordTag, isRecording_, isPlaying_, "record", "stopRecord");
                break;
            case kPlayTag:
                toggleVoice(kPlayTag, isPlaying_, isRecording_, "play", "stopPlay");
                break;
        }
        return;
    }
}

void JingDu::touchesEnded(const std::vector<engine::Touch*>& touches) {
    if (touches.empty()) return;
    Vec2 p = convertToNodeSpace(touches.front()->location);
    // Just vertical travel counts, the way the text scrolls, so a drag that scrolls past this
    // limit doesn't replay the recording.
    if (std::fabs(p.y - touchBeganPos_.y) > kTextTapTravel) return;
    // The text's window: the scroll view stays where init put it, unscaled.
    if (hits(textScrollView_.get(), p)) playWordMusic(PassageTexts::recordingName(passageIndex_));
}

}  // namespace primer
