#pragma once

#include <cstdint>

#include "engine/core/Engine.h"
#include "scenes/SceneLayer.h"
#include "scenes/TapSound.h"

namespace primer {

// Scene 6: a cloud wandering at random, a lantern rising out of the top again and again, a
// monkey that jumps with a sound when tapped and an insect that hops when tapped.
class SampleLayer6 : public SceneLayer {
  public:
    enum Tag { kCloud = 1, kLantern = 2, kInsect = 3, kMonkey = 4 };
    static constexpr engine::Vec2 kMonkeyPoint{78.55f, 198.025f};
    static constexpr engine::Vec2 kInsectPoint{492.95f - 8, 160.925f + 3};

    static engine::RefPtr<SampleLayer6> create(engine::Engine& engine);
    explicit SampleLayer6(engine::Engine& engine);
    [[nodiscard]] bool init() override;

    // One 10 s leg of the cloud's random wander; calls itself at the end.
    void cloudAction();
    // One 8 s rise of the lantern out of the picture, then dengLongRecover.
    void dengLongAction();
    // Puts the lantern back at its start at once and starts the next rise.
    void dengLongRecover();
    // The monkey's 0.2 s jump, then houRecover.
    void houAction();
    // The monkey's 1 s bounce back home.
    void houRecover();
    // The insect's 0.2 s hop to a fixed spot right of home, then chongRecover.
    void chongAction();
    // The insect's 1 s bounce back home.
    void chongRecover();

    std::uint32_t effectId() const { return effectId_.effectId(); }

  private:
    // Where a rise of the lantern starts (top-left anchor): the width term is w / 2 for the
    // first rise, w / 20 for every later one.
    engine::Vec2 lanternSpot(engine::Size size, float widthDivisor) const;

    TapSound effectId_;
};

}  // namespace primer
