#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "scenes/SceneLayer.h"
#include "scenes/TapSound.h"

namespace primer {

// Scene 7: two willow branches swaying from their tops, a figure flickering between two
// images, a rocking sprite, a cloud wandering at random and a monkey that jumps with a
// sound when tapped; a tap on the flickering figure plays a second sound.
class SampleLayer7 : public SceneLayer {
  public:
    enum Tag { kFigure = 1, kRocker = 2, kCloud = 3, kMonkey = 4 };
    static constexpr engine::Vec2 kMonkeyPoint{153.3f, 358.725f};
    // A willow sway: 40 degrees clockwise from rest and back over 6 s, repeated this often
    // (the largest 32-bit count) rather than forever.
    static constexpr std::uint32_t kSwayCount = 4294967295u;

    static engine::RefPtr<SampleLayer7> create(engine::Engine& engine);
    explicit SampleLayer7(engine::Engine& engine);
    [[nodiscard]] bool init() override;

    // Adds one willow branch hanging from the middle of its top edge and starts its sway.
    void liuTiaoAction(const std::string& name, engine::Vec2 point);
    // One 10 s leg of the cloud's random wander; calls itself at the end.
    void cloudAction();
    // The monkey's 0.2 s jump, then houRecover.
    void houAction();
    // The monkey's 1 s bounce back home.
    void houRecover();

    std::uint32_t effectId() const { return effectId_.effectId(); }

  private:
    TapSound effectId_;
};

}  // namespace primer
