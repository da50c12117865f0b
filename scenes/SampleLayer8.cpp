#include "scenes/SampleLayer8.h"

#include "engine/actions/Actions.h"

namespace primer {

using engine::Vec2;

namespace {
constexpr const char* kLuteSound = "pipa.ogg";
}

engine::RefPtr<SampleLayer8> SampleLayer8::create(engine::Engine& engine) {
    return createInitialised<SampleLayer8>(engine);
}

SampleLayer8::SampleLayer8(engine::Engine& engine) : SceneLayer(engine) {
    engine.audio().preloadEffect(kLuteSound);
}

bool SampleLayer8::init() {
    if (!SceneLayer::init()) return false;
    addSpriteObject("dong_64_1.png", {-50.225f, 165.3f});
    addSpriteObject("dong_62_1.png", {880.25f, 162.875f});
    addSpriteObject("dong_63_1.png", {852.55f, 22});
    addSpriteObject("dong_61_1.png", {618.725f, 82.85f});
    addSprite("dong_59_1.png", Placement::BottomCentre, {531.05f, 124.6f}, kRocker)
        ->runAction(swing(3, 1));
    addSpriteObject("dong_60_1.png", {402, 68.775f});
    addSprite("dong_58_1.png", Placement::Centre, kDragonflyPoint, kDragonfly);
    addSpriteObject("dong_57_1.png", {292.075f, 124.6f});

    // The lute figure stands on the middle of its bottom edge, two thirds of its height
    // below design height 259, and rocks there with a bounce.
    auto lute = engine::Sprite::create(engine(), "dong_56_1.png");
    engine::Size ls = lute->contentSize();
    lute->setAnchorPoint({0.5f, 0});
    lute->setPosition(point(41 + ls.width / 2, 359 - 2 * ls.height / 3 - 100));
    design().applyScale(*lute);
    lute->runAction(swing(3, 1, SwingEase::BounceInOut));
    addChild(lute, 0, kLute);

    // Shrinks to nothing and springs back to the scale factors as read now, so no drift in
    // size can build up.
    addSprite("dong_55_1.png", Placement::Centre, {224.3f, 323.725f}, kShrinker)
        ->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::EaseBounceOut::create(engine::ScaleTo::create(1, 0, 0)),
            engine::EaseBounceOut::create(engine::ScaleTo::create(1, design().sx, design().sy)),
        })));

    qingTingAction();
    enableTaps({{kLute, [this](engine::Node&) { effectId_.play(engine().audio(), kLuteSound); }}});
    return true;
}

void SampleLayer8::qingTingAction() {
    engine::Node* dragonfly = getChildByTag(kDragonfly);
    Vec2 target = centreSpot(*dragonfly, kDragonflyPoint - Vec2(30, 0));
    runThen(dragonfly, engine::EaseBounceInOut::create(engine::MoveTo::create(2, target)),
            [this] { qingTingRecover(); });
}

void SampleLayer8::qingTingRecover() {
    engine::Node* dragonfly = getChildByTag(kDragonfly);
    runThen(dragonfly, engine::MoveTo::create(1, centreSpot(*dragonfly, kDragonflyPoint)),
            [this] { qingTingAction(); });
}

}  // namespace primer
