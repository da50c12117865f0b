#pragma once

#include "engine/input/DelegateList.h"
#include "engine/base/Geometry.h"

namespace engine {

// Hears the mouse wheel (or a touchpad's two-finger scroll) over the window.
class WheelDelegate {
  public:
    virtual ~WheelDelegate() = default;
    // `location` is where the pointer is, in GL coordinates; `notches` how far the wheel
    // turned: y > 0 away from the user (to see what lies above), x > 0 to the right. True
    // when this delegate took the turn; no one after it hears of it.
    virtual bool wheelTurned(Vec2 location, Vec2 notches) = 0;
};

// The wheel goes to the registered delegates, the one registered last first (a scroll view
// enters after the screen that holds it), until one takes it. A delegate added while the
// wheel is delivered hears the next turn; one removed is not called again.
class WheelDispatcher : public DelegateList<WheelDelegate> {
  public:
    // True when a delegate took the turn.
    bool turned(Vec2 location, Vec2 notches) {
        auto entries = snapshot();
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (isRegistered(it->first) && it->first->wheelTurned(location, notches)) return true;
        return false;
    }
};

}  // namespace engine
