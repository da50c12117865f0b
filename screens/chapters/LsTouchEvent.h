#pragma once

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Node.h"
#include "engine/input/Touch.h"
#include "screens/chapters/LsTouch.h"

namespace primer {

// Mix-in for a screen that owns touch targets: keeps the registry, routes a touch to the
// top-most hit target by the tree's drawing order and calls the owner back with it.
// The owner derives from a node class and from this, and names itself as the owner node.
class LsTouchEvent {
  public:
    void addLsTouch(engine::RefPtr<LsTouch> target, int eventId);
    // The chapter map never removes a target; kept as it is, part of what the registry
    // offers its owner.
    void removeLsTouch(LsTouch* target);
    // Routes one touch; the owner is called also when nothing is hit (with null).
    bool sendTouchMessage(const engine::Touch& touch, int type);
    // Of two hit targets, the one drawn on top; `a` is the winner so far, `b` the
    // later-registered candidate.
    LsTouch* getPriorityTouch(LsTouch* a, LsTouch* b) const;

    virtual void touchEventAction(LsTouch* target, int type) = 0;

    const engine::Node& ownerNode() const { return owner_; }
    const std::vector<engine::RefPtr<LsTouch>>& registry() const { return registry_; }

  protected:
    LsTouchEvent(engine::Node& owner, engine::Log& log);
    // Not virtual: the owner's destructor destroys the mix-in.
    ~LsTouchEvent();

  private:
    engine::Node& owner_;
    engine::Log& log_;
    std::vector<engine::RefPtr<LsTouch>> registry_;
};

}  // namespace primer
