/*
 * Turns touches and direct sets into one clamped value and draws it. The value changes only in
 * setValue, which clamps it, moves the sprites through layout and then calls the targets, so they
 * see the finished state. Touch handlers feed it from valueForLocation; a changed range reaches it
 * through clampValue only when the value no longer fits.
 */
#include "engine/ui/ControlSlider.h"

#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

RefPtr<ControlSlider> ControlSlider::create(Engine& engine, const std::string& background,
                                            const std::string& progress, const std::string& thumb) {
    return makeRef<ControlSlider>(engine, Sprite::create(engine, background),
                                  Sprite::create(engine, progress), Sprite::create(engine, thumb));
}

ControlSlider::ControlSlider(Engine& engine, RefPtr<Sprite> background, RefPtr<Sprite> progress,
                             RefPtr<Sprite> thumb)
    : Control(engine),
      background_(std::move(background)),
      progress_(std::move(progress)),
      thumb_(std::move(thumb)),
      progressFrame_(progress_->displayFrame()) {
    setAnchorPoint({0.5f, 0.5f});
    setContentSize(background_->contentSize());
    background_->setAnchorPoint({0, 0});
    background_->setPosition(0, 0);
    progress_->setAnchorPoint({0, 0.5f});
    thumb_->setAnchorPoint({0.5f, 0.5f});
    addChild(background_, 0);
    addChild(progress_, 1);
    addChild(thumb_, 2);
    layout();
}

// With a range of 0 to 10, value 2.5 and a track 200 wide, the fraction is 0.25 and the thumb's
// centre lands at x = 50. An empty range gives 0 instead of dividing by zero.
void ControlSlider::layout() {
    const Size track = contentSize();
    const float span = maximum_ - minimum_;
    const float fraction = span > 0 ? (value_ - minimum_) / span : 0;
    progress_->setPosition(0, track.height / 2);
    if (progressFrame_) {
        // The left part of the progress image, as far as the thumb.
        Rect whole = progressFrame_->rect();
        // Cut from the stored whole frame: the one on display is already cut and would shrink
        // further with each layout.
        Rect part(whole.origin.x, whole.origin.y, whole.size.width * fraction, whole.size.height);
        progress_->setDisplayFrame(
            makeRef<SpriteFrame>(progressFrame_->texture(), part, progressFrame_->name()));
    }
    thumb_->setPosition(track.width * fraction, track.height / 2);
}

void ControlSlider::setValue(float value) {
    value_ = std::clamp(value, minimum_, maximum_);
    layout();
    sendActions(ValueChanged);
}

void ControlSlider::clampValue() {
    // A value still in range is not reported, but its fraction of the new range may differ.
    if (value_ < minimum_ || value_ > maximum_)
        setValue(value_);
    else
        layout();
}

void ControlSlider::setMinimumValue(float minimum) {
    minimum_ = minimum;
    // Keeps the ends in order, as std::clamp needs: on 0 to 1, a minimum of 2 lifts the maximum to
    // 2.
    maximum_ = std::max(maximum_, minimum_);
    clampValue();
}

void ControlSlider::setMaximumValue(float maximum) {
    maximum_ = maximum;
    minimum_ = std::min(minimum_, maximum_);
    clampValue();
}

float ControlSlider::valueForLocation(Vec2 world) const {
    const float width = contentSize().width;
    const float fraction =
        width > 0 ? std::clamp(convertToNodeSpace(world).x / width, 0.0f, 1.0f) : 0.0f;
    return minimum_ + fraction * (maximum_ - minimum_);
}

bool ControlSlider::isTouchInside(Vec2 world) const {
    const Vec2 p = convertToNodeSpace(world);
    const Size track = contentSize();
    return Rect(0, 0, track.width, track.height).containsPoint(p) ||
           (thumb_->contentSize().width > 0 && thumb_->boundingBox().containsPoint(p));
}

bool ControlSlider::touchBegan(Touch& touch) {
    if (!isTouchable() || !isTouchInside(touch.location)) return false;
    setValue(valueForLocation(touch.location));
    return true;
}

void ControlSlider::touchMoved(Touch& touch) {
    // No hit test: a finger dragged past an end keeps the value at that end.
    setValue(valueForLocation(touch.location));
}

void ControlSlider::touchEnded(Touch& touch) {
    setValue(valueForLocation(touch.location));
}

void ControlSlider::touchCancelled(Touch&) {
    sendActions(TouchCancelled);
}

std::string ControlSlider::describe() const {
    return background_->describe();
}

}  // namespace engine
