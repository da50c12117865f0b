#include "scenes/SampleLayer10.h"

#include "engine/actions/Actions.h"

namespace primer {

engine::RefPtr<SampleLayer10> SampleLayer10::create(engine::Engine& engine) {
    return createInitialised<SampleLayer10>(engine);
}

bool SampleLayer10::init() {
    if (!SceneLayer::init()) return false;
    addSpriteObject("dong_11_1.png", {305.675f, 132.35f});
    // This scene's cloud stays still.
    addSpriteObject("dong_40_1.png", {743.25f, 205.075f});
    addSpriteObject("dong_69_1.png", {664.2f, 144.65f});
    addSpriteObject("dong_67_1.png", {-29.725f, 141.525f});
    auto swinger = makeSprite("dong_68_1.png", Placement::Centre, {21.975f, 277.125f});
    swinger->runAction(swing(5, 1));
    addChild(swinger, 0, kSwinger);
    addSpriteObject("dong_86_1.png", {630.15f, 62.075f});
    // Touch reception stays off: this scene reacts to nothing.
    return true;
}

}  // namespace primer
