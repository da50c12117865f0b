#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "driver/Script.h"
#include "engine/core/Director.h"
#include "engine/base/Geometry.h"

namespace soak {

// Seeded random input as a restless child gives it: taps (anywhere, or on something that
// is shown), several fingers at once, drags, cancels, touch phases without their start,
// the back key, turns of the mouse wheel (a notch, a touchpad's fraction, absurd sizes and
// places), background and foreground at any moment, waits, and now and then a jump
// to another screen or scene layer. The same seed gives the same input against the same
// screens, so the same trace.
class RandomInput {
  public:
    // A jump to screen `screen` of the soak's list (commands cannot name screens).
    struct Jump {
        int screen = -1;
    };
    struct Step {
        std::vector<driver::Command> commands;
        Jump jump;
    };

    RandomInput(std::uint32_t seed, engine::Size surface, int screens)
        : gen_(seed), surface_(surface), screens_(screens) {}

    // The next burst of input, aimed at what `director` shows now.
    Step next(const engine::Director& director);

  private:
    std::uint32_t below(std::uint32_t n) { return std::uint32_t(gen_() % n); }
    engine::Vec2 anywhere();
    // The middle of a visible node of the running scene, in view pixels; else anywhere.
    engine::Vec2 onSomething(const engine::Director& director);
    driver::Command touch(driver::Command::Kind kind, engine::Vec2 at, int id);
    driver::Command wait(int frames);
    driver::Command wheel(engine::Vec2 at);

    std::mt19937 gen_;
    engine::Size surface_;
    int screens_;
    bool background_ = false;
};

}  // namespace soak
