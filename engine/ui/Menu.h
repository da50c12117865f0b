#pragma once

#include <initializer_list>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/ui/MenuItem.h"

namespace engine {

// A layer of buttons. Items are added with addChild and looked up in drawing order, the
// last drawn (top-most) first. Anchor (0, 0) at (0, 0).
//
// Touches come one at a time at priority kTouchPriority, ahead of ordinary layers, and a
// touch that begins on an enabled, visible item is claimed and swallowed: it reaches no
// layer behind the menu. One touch at a time: a second finger is not claimed while the
// first is down. While the finger is down, the item under it shows its selected face;
// lifting it on an item activates that item, lifting it elsewhere does nothing.
class Menu : public Layer {
  public:
    static constexpr int kTouchPriority = -128;

    static RefPtr<Menu> create(Engine& engine);
    static RefPtr<Menu> create(Engine& engine, std::initializer_list<RefPtr<MenuItem>> items);
    explicit Menu(Engine& engine);

    [[nodiscard]] bool init() override;

    // A disabled menu claims no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    // The enabled, visible item whose area holds the GL point, top-most first; or null.
    // An item without area (its image is missing) is never hit.
    MenuItem* itemAt(Vec2 location) const;

    bool touchBegan(Touch& touch) override;
    void touchMoved(Touch& touch) override;
    void touchEnded(Touch& touch) override;
    void touchCancelled(Touch& touch) override;

    void onExit() override;

  private:
    bool isShown() const;
    void endPress();

    bool enabled_ = true;
    bool tracking_ = false;
    int trackedTouch_ = 0;
    RefPtr<MenuItem> pressed_;
};

}  // namespace engine
