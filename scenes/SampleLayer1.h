#pragma once

#include "scenes/SceneLayer.h"

namespace primer {

// Scene 1: two crabs take turns walking along the bottom of the picture, and a book turns
// its pages when tapped. No sound.
class SampleLayer1 : public SceneLayer {
  public:
    enum Tag { kFollowingCrab = 1, kLeadingCrab = 2, kBook = 3 };

    static engine::RefPtr<SampleLayer1> create(engine::Engine& engine) {
        return createInitialised<SampleLayer1>(engine);
    }
    using SceneLayer::SceneLayer;
    [[nodiscard]] bool init() override;

    // The leading crab walks 3 s to a fresh random x at the crabs' height, then
    // pangXieActionTwo follows.
    void pangXieActionOne();
    // The following crab walks 3 s to 50 design units left of the leading crab's target,
    // then pangXieActionOne follows.
    void pangXieActionTwo();
    // The book turns its pages once (1.5 s) and shows its cover again.
    void bookAction();

    // The crabs' current target point, in screen units.
    engine::Vec2 pangXiePos() const { return pangXiePos_; }

  private:
    engine::Vec2 pangXiePos_;
};

}  // namespace primer
