#include "scenes/SampleLayer6.h"

#include "engine/actions/Actions.h"

namespace primer {

using engine::Vec2;

namespace {
constexpr const char* kMonkeySound = "baobihou.ogg";
}

engine::RefPtr<SampleLayer6> SampleLayer6::create(engine::Engine& engine) {
    return createInitialised<SampleLayer6>(engine);
}

SampleLayer6::SampleLayer6(engine::Engine& engine) : SceneLayer(engine) {
    engine.audio().preloadEffect(kMonkeySound);
}

bool SampleLayer6::init() {
    if (!SceneLayer::init()) return false;
    addSprite("dong_40_1.png", Placement::Corner, {137.05f, 294.775f}, kCloud);

    // The lantern hangs from its top-left corner, but is positioned with the centre formula:
    // it starts half an image right of and half an image below the design point.
    auto lantern = engine::Sprite::create(engine(), "dong_47_1.png");
    lantern->setAnchorPoint({0, 1});
    lantern->setPosition(lanternSpot(lantern->contentSize(), 2));
    design().applyScale(*lantern);
    addChild(lantern, 0, kLantern);

    addSpriteObject("dong_46_1.png", {678.575f, 211.025f});
    addSprite("dong_44_1.png", Placement::Centre, kInsectPoint, kInsect);
    addSpriteObject("dong_45_1.png", {488.025f, 263.325f});
    addSpriteObject("dong_48_1.png", {-10.025f, 109.6f});
    addSprite("dong_43_1.png", Placement::Centre, kMonkeyPoint, kMonkey);

    cloudAction();
    dengLongAction();
    enableTaps({
        {kMonkey,
         [this](engine::Node&) {
             houAction();
             effectId_.play(engine().audio(), kMonkeySound);
         }},
        {kInsect, [this](engine::Node&) { chongAction(); }},
    });
    return true;
}

Vec2 SampleLayer6::lanternSpot(engine::Size size, float widthDivisor) const {
    return point(861.425f + size.width / widthDivisor, 359.45f - size.height / 2 - 150);
}

void SampleLayer6::cloudAction() {
    engine::Node* cloud = getChildByTag(kCloud);
    float x = randomBelow(500) + 37.05f;
    float y = randomBelow(300) + 294.775f;
    runThen(cloud, engine::MoveTo::create(10, point(x, y)), [this] { cloudAction(); });
}

void SampleLayer6::dengLongAction() {
    engine::Node* lantern = getChildByTag(kLantern);
    // The sideways drift is in screen pixels, not scaled.
    Vec2 target{lantern->position().x + randomBelow(20), 800 * design().sy};
    runThen(lantern, engine::MoveTo::create(8, target), [this] { dengLongRecover(); });
}

void SampleLayer6::dengLongRecover() {
    engine::Node* lantern = getChildByTag(kLantern);
    // Later rises start from a twentieth of the width, not the half of the first one.
    lantern->setPosition(lanternSpot(lantern->contentSize(), 20));
    dengLongAction();
}

void SampleLayer6::houAction() {
    engine::Node* monkey = getChildByTag(kMonkey);
    Vec2 target = monkey->position() + Vec2(0, 50 * design().sy);
    runThen(monkey, engine::MoveTo::create(0.2f, target), [this] { houRecover(); });
}

void SampleLayer6::houRecover() {
    engine::Node* monkey = getChildByTag(kMonkey);
    monkey->runAction(engine::EaseBounceInOut::create(
        engine::MoveTo::create(1, centreSpot(*monkey, kMonkeyPoint))));
}

void SampleLayer6::chongAction() {
    engine::Node* insect = getChildByTag(kInsect);
    // A fixed target: repeated hops never carry the insect further than this.
    Vec2 target = centreSpot(*insect, kInsectPoint + Vec2(15, 0));
    runThen(insect, engine::MoveTo::create(0.2f, target), [this] { chongRecover(); });
}

void SampleLayer6::chongRecover() {
    engine::Node* insect = getChildByTag(kInsect);
    insect->runAction(engine::EaseBounceInOut::create(
        engine::MoveTo::create(1, centreSpot(*insect, kInsectPoint))));
}

}  // namespace primer
