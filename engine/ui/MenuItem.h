#pragma once

#include <functional>

#include "engine/core/Node.h"

namespace engine {

// A button inside a Menu: the menu finds it under the finger, shows it pressed while held
// and activates it on release. Its hit area is (0, 0, contentSize) in its own node space.
// Anchor defaults to the centre.
class MenuItem : public Node {
  public:
    using Callback = std::function<void(MenuItem*)>;

    static RefPtr<MenuItem> create(Callback callback = {});
    explicit MenuItem(Callback callback = {});

    void setCallback(Callback callback) { callback_ = std::move(callback); }
    bool isEnabled() const { return enabled_; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isSelected() const { return selected_; }

    // The finger is on the item / has left it.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    // The press is complete: calls the callback with this item (disabled items do nothing).
    virtual void activate();

  private:
    Callback callback_;
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
