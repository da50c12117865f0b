#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Engine.h"
#include "scenes/SceneLayer.h"
#include "scenes/TapSound.h"

namespace primer {

// Scene 9: a waterfall and two further figures flickering between two images, three
// figures running through four images at twice that pace, and one sprite rocking on its
// base; the waterfall and one figure play a sound when tapped. Nothing moves from its place.
class SampleLayer9 : public SceneLayer {
  public:
    enum Tag { kWaterfall = 1, kYuFigure = 2, kQuietFigure = 3, kRocker = 4 };
    // Both kinds of figure run one cycle in this time, so started together they stay in step.
    static constexpr float kCycleSeconds = 0.5f;

    static engine::RefPtr<SampleLayer9> create(engine::Engine& engine);
    explicit SampleLayer9(engine::Engine& engine);
    [[nodiscard]] bool init() override;

    // Adds a corner-placed figure with `tag` that flickers between two images forever.
    void spTwoFrameAction(const std::string& first, const std::string& second, engine::Vec2 point,
                          int tag);
    // Adds an untagged corner-placed figure that runs through four images forever.
    void daYanFrameAction(const std::string& first, const std::string& second,
                          const std::string& third, const std::string& fourth, engine::Vec2 point);

    std::uint32_t effectId() const { return effectId_.effectId(); }

  private:
    // Adds a corner-placed sprite showing the first file and loops the files over it.
    engine::Sprite* addLoopingFigure(const std::vector<std::string>& files, engine::Vec2 point,
                                     int tag);

    TapSound effectId_;
};

}  // namespace primer
