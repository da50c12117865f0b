#pragma once

#include "scenes/SceneLayer.h"

namespace primer {

// Scene 4: a cloud wanders to a new random spot every 10 s, one picture swings, and three
// balls fly straight up out of the picture when tapped and are then put back. No sound.
class SampleLayer4 : public SceneLayer {
  public:
    enum Tag { kCloud = 1, kSwinging = 2, kFirstBall = 3, kLastBall = 5 };

    static engine::RefPtr<SampleLayer4> create(engine::Engine& engine) {
        return createInitialised<SampleLayer4>(engine);
    }
    using SceneLayer::SceneLayer;
    [[nodiscard]] bool init() override;

    // One leg of the cloud's random wander (10 s), then the next.
    void cloudAction();
    // The ball flies straight up to design height 800 in 5 s; bollRecover follows.
    void bollAction(engine::Node& ball);
    // Puts back the first ball, in tag order, that stands exactly at design height 800.
    void bollRecover();

    // The balls' design points, by tag from kFirstBall: their home spots.
    static constexpr engine::Vec2 kBallHomes[] = {
        {96.95f, 139.525f}, {183.7f, 166.225f}, {384.15f, 156.55f}};
};

}  // namespace primer
