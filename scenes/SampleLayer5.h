#pragma once

#include "scenes/SceneLayer.h"

namespace primer {

// Scene 5: five still pictures, one that swings, and one that rises by 150 design units
// when tapped and glides back. An imageless node (tag 1) wanders sideways. No sound.
class SampleLayer5 : public SceneLayer {
  public:
    enum Tag { kCloud = 1, kSwinging = 2, kRising = 3 };

    static engine::RefPtr<SampleLayer5> create(engine::Engine& engine) {
        return createInitialised<SampleLayer5>(engine);
    }
    using SceneLayer::SceneLayer;
    [[nodiscard]] bool init() override;

    // The picture rises 150 design units from where it is in 3 s; fengRecover follows.
    void fengAction(engine::Node& picture);
    // The rising picture glides back to its home spot in 3 s.
    void fengRecover();
    // One 10 s leg of tag 1 to a random x at its current height, then the next.
    void cloudAction();

    static constexpr engine::Vec2 kRisingHome{200, 219.75f};
};

}  // namespace primer
