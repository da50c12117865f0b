#pragma once

#include "engine/actions/ActionInterval.h"
#include "engine/actions/Animation.h"

namespace engine {

// Plays an animation on a sprite; on other nodes it only takes its time.
class Animate : public ActionInterval {
  public:
    static RefPtr<Animate> create(RefPtr<Animation> animation);
    explicit Animate(RefPtr<Animation> animation);

    void startWithTarget(Node* target) override;
    // Gives the sprite its original frame back when the animation asks for it.
    void stop() override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(animation_); }
    const RefPtr<Animation>& animation() const { return animation_; }

  private:
    RefPtr<Animation> animation_;
    RefPtr<SpriteFrame> original_;
    int shown_ = -1;
};

}  // namespace engine
