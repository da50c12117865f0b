#include "engine/actions/Animate.h"

#include <algorithm>

#include "engine/core/Sprite.h"

namespace engine {

RefPtr<Animate> Animate::create(RefPtr<Animation> animation) {
    return makeRef<Animate>(std::move(animation));
}

Animate::Animate(RefPtr<Animation> animation)
    : ActionInterval(animation ? animation->duration() : 0),
      animation_(animation ? std::move(animation) : Animation::create({}, 0, false)) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* sprite = dynamic_cast<Sprite*>(target);
    // Beneath any other animation's frame: overlapping runs all give back the same image.
    original_ = sprite ? sprite->restingFrame() : nullptr;
    shown_ = -1;
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    // Without restoring, the frame shown last becomes the sprite's own.
    if (sprite)
        sprite->setDisplayFrame(animation_->restoreOriginalFrame() ? original_
                                                                   : sprite->displayFrame());
    original_.reset();
    ActionInterval::stop();
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    const auto& frames = animation_->frames();
    if (!sprite || frames.empty()) return;
    // Frame i covers [i, i + 1) delays; the end shows the last frame.
    const int count = int(frames.size());
    const int index = t >= 1 ? count - 1 : std::clamp(int(t * float(count)), 0, count - 1);
    if (index == shown_) return;
    shown_ = index;
    sprite->showAnimationFrame(frames[std::size_t(index)]);
}

}  // namespace engine
