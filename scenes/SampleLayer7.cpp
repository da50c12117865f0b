/*
 * Builds its sprites once in init and then leaves them to run on actions. The flicker and the
 * rocking are endless actions, while the cloud and the monkey work through runThen, whose callback
 * starts the next method. Those methods find their sprite by tag, so init adds each one under its
 * tag before anything drives it. A tap reaches this layer through the table given to enableTaps.
 */
#include "scenes/SampleLayer7.h"

#include "engine/actions/Actions.h"

namespace primer {

using engine::Vec2;

namespace {
constexpr const char* kMonkeySound = "beiduibaotonghou.ogg";
constexpr const char* kFigureSound = "hai.ogg";
}  // namespace

engine::RefPtr<SampleLayer7> SampleLayer7::create(engine::Engine& engine) {
    return createInitialised<SampleLayer7>(engine);
}

SampleLayer7::SampleLayer7(engine::Engine& engine) : SceneLayer(engine) {
    engine.audio().preloadEffect(kMonkeySound);
    engine.audio().preloadEffect(kFigureSound);
}

bool SampleLayer7::init() {
    if (!SceneLayer::init()) return false;

    // The flicker is started before the figure is added; it runs once the layer does.
    auto figure = makeSprite("dong_53_1.png", Placement::Corner, {-25.85f, 76});
    figure->runAction(
        engine::RepeatForever::create(frameAnimation({"dong_53_1.png", "dong_53_2.png"}, 0.25f)));
    addChild(figure, 0, kFigure);

    auto rocker = makeSprite("dong_54_1.png", Placement::Centre, {552.1f, 167.9f});
    // Each leg lasts 0.5 s, so a full rock from +3 to -3 degrees and back takes 1 s.
    rocker->runAction(swing(3, 0.5f));
    addChild(rocker, 0, kRocker);

    addSprite("dong_40_1.png", Placement::Corner, {729.425f, 243.35f}, kCloud);
    addSprite("dong_51_1.png", Placement::Corner, {-36.35f, 184.675f});
    addSprite("dong_52_1.png", Placement::Centre, kMonkeyPoint, kMonkey);

    liuTiaoAction("dong_49_1.png", {-19.85f, 536.7f});
    liuTiaoAction("dong_50_1.png", {-8.875f, 451.875f});
    cloudAction();
    // Table order decides a tap where two boxes overlap: the monkey's row is tried before the
    // figure's.
    enableTaps({
        {kMonkey,
         [this](engine::Node&) {
             houAction();
             effectId_.play(engine().audio(), kMonkeySound);
         }},
        {kFigure, [this](engine::Node&) { effectId_.play(engine().audio(), kFigureSound); }},
    });
    return true;
}

void SampleLayer7::liuTiaoAction(const std::string& name, Vec2 point) {
    auto branch = makeSprite(name, Placement::TopCentre, point);
    addChild(branch, 0);
    auto sway = engine::Sequence::create({
        engine::EaseInOut::create(engine::RotateBy::create(3, 40), 3),
        engine::EaseInOut::create(engine::RotateBy::create(3, -40), 3),
    });
    // Both turns are relative, +40 then -40, so a pass ends at the angle it began with and the
    // repeats add no drift.
    branch->runAction(engine::Repeat::create(sway, kSwayCount));
}

void SampleLayer7::cloudAction() {
    engine::Node* cloud = getChildByTag(kCloud);
    // The wander box is scene 6's, not one around this cloud's start.
    float x = randomBelow(500) + 37.05f;
    float y = randomBelow(300) + 294.775f;
    runThen(cloud, engine::MoveTo::create(10, this->point(x, y)), [this] { cloudAction(); });
}

void SampleLayer7::houAction() {
    engine::Node* monkey = getChildByTag(kMonkey);
    // The 50 is in design units and position() in screen units, hence the factor: with sy at 0.5
    // the jump rises 25.
    Vec2 target = monkey->position() + Vec2(0, 50 * design().sy);
    runThen(monkey, engine::MoveTo::create(0.2f, target), [this] { houRecover(); });
}

void SampleLayer7::houRecover() {
    engine::Node* monkey = getChildByTag(kMonkey);
    // The target is computed from kMonkeyPoint and not by undoing the jump, so this move ends at
    // home whatever height it starts from.
    monkey->runAction(engine::EaseBounceInOut::create(
        engine::MoveTo::create(1, centreSpot(*monkey, kMonkeyPoint))));
}

}  // namespace primer
