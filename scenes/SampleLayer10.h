#pragma once

#include "engine/core/Engine.h"
#include "scenes/SceneLayer.h"

namespace primer {

// Scene 10: a still picture in which one sprite swings. No sound, no taps.
class SampleLayer10 : public SceneLayer {
  public:
    enum Tag { kSwinger = 1 };

    static engine::RefPtr<SampleLayer10> create(engine::Engine& engine);
    using SceneLayer::SceneLayer;
    [[nodiscard]] bool init() override;
};

}  // namespace primer
