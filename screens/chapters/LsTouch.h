#pragma once

#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"
#include "engine/input/Touch.h"

namespace primer {

class LsTouchEvent;

// A numbered touch target: a node that carries one display sprite (child tag 100) and
// can tell whether a touch falls on it. Targets live anywhere in the owner's tree, so
// they follow whatever moves their parents (the chapter map's scrolled container).
class LsTouch : public engine::Node {
  public:
    static constexpr int kDisplayTag = 100;

    static engine::RefPtr<LsTouch> create(engine::Log& log);
    explicit LsTouch(engine::Log& log);
    ~LsTouch() override;

    bool init() { return true; }

    // Replaces the display sprite (the old one is removed with its actions).
    void setDisplay(engine::RefPtr<engine::Sprite> sprite);
    engine::Sprite* getDisplay() const;

    void setEventId(int id) { eventId_ = id; }
    int getEventId() const { return eventId_; }

    // The hit area is the display sprite's whole texture, centred on its anchor point and
    // measured in the sprite's own space (its position, scale and rotation undone).
    bool containsTouchPoint(const engine::Touch& touch) const;
    // May this target take the touch: hit, in the running scene and itself visible.
    // Ancestors' visibility is deliberately not consulted.
    bool selfCheck(const engine::Touch& touch) const;
    // Every ancestor up to the owner node is visible (false if the owner is never met).
    // Routing does not call it; kept as it is, part of what a touch target offers its owner.
    bool isParentAllVisible(const LsTouchEvent& registry) const;

  private:
    engine::Log& log_;
    int eventId_ = 0;
};

}  // namespace primer
