#pragma once

#include <cstdint>

#include "engine/core/Engine.h"
#include "scenes/SceneLayer.h"
#include "scenes/TapSound.h"

namespace primer {

// Scene 8: a dragonfly darting left and back without end, two sprites rocking on their
// bases, one that shrinks to nothing and springs back, and a lute figure that plays its
// sound when tapped.
class SampleLayer8 : public SceneLayer {
  public:
    enum Tag { kRocker = 1, kDragonfly = 2, kLute = 3, kShrinker = 4 };
    static constexpr engine::Vec2 kDragonflyPoint{584.475f, 169.6f};

    static engine::RefPtr<SampleLayer8> create(engine::Engine& engine);
    explicit SampleLayer8(engine::Engine& engine);
    [[nodiscard]] bool init() override;

    // The dragonfly's 2 s bouncing dart 30 units left of home, then qingTingRecover.
    void qingTingAction();
    // The dragonfly's 1 s glide home, then qingTingAction.
    void qingTingRecover();

    std::uint32_t effectId() const { return effectId_.effectId(); }

  private:
    TapSound effectId_;
};

}  // namespace primer
