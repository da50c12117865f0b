#pragma once

#include <string>

#include "engine/ui/Control.h"
#include "engine/core/Sprite.h"

namespace engine {

// A horizontal slider in its own space: a background track, a progress image that shows
// the track up to the thumb, and a thumb. Its content size is the track's; the track's
// left end is the minimum. Rotate the slider and it works along the rotated track, since
// hits and values are worked out in its own space (rotated by -90 it rises from its
// anchor, minimum at the bottom).
//
// The value always lies in [minimum, maximum]. Every setValue reports ValueChanged, even
// when the value stays the same, and so does a finger: on touch-down, on every move and on
// release, with the value under it. A touch is the slider's when it goes down on the
// track or the thumb; a cancelled touch reports TouchCancelled.
class ControlSlider : public Control {
  public:
    static RefPtr<ControlSlider> create(Engine& engine, const std::string& background,
                                        const std::string& progress, const std::string& thumb);
    ControlSlider(Engine& engine, RefPtr<Sprite> background, RefPtr<Sprite> progress,
                  RefPtr<Sprite> thumb);

    float value() const { return value_; }
    void setValue(float value);
    float minimumValue() const { return minimum_; }
    float maximumValue() const { return maximum_; }
    // Setting one end past the other moves that one too; a value left outside the new
    // range is brought into it (and reported).
    void setMinimumValue(float minimum);
    void setMaximumValue(float maximum);

    // The value that a point in world (GL) coordinates stands for.
    float valueForLocation(Vec2 world) const;
    // The point is on the track or the thumb.
    bool isTouchInside(Vec2 world) const;

    Sprite* background() const { return background_.get(); }
    Sprite* progress() const { return progress_.get(); }
    Sprite* thumb() const { return thumb_.get(); }

    bool touchBegan(Touch& touch) override;
    void touchMoved(Touch& touch) override;
    void touchEnded(Touch& touch) override;
    void touchCancelled(Touch& touch) override;

    std::string describe() const override;

  private:
    void layout();
    void clampValue();

    RefPtr<Sprite> background_, progress_, thumb_;
    RefPtr<SpriteFrame> progressFrame_;  // the whole progress image
    float minimum_ = 0, maximum_ = 1, value_ = 0;
};

}  // namespace engine
