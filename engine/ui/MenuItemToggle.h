#pragma once

#include <initializer_list>
#include <vector>

#include "engine/ui/MenuItem.h"

namespace engine {

// A button with several faces, one shown at a time (a two-face on/off switch, say). Each
// activation first advances to the next face, wrapping round, and then calls the callback,
// so the callback already sees the new face. The faces' own callbacks are never called.
// Its content size is the shown face's.
class MenuItemToggle : public MenuItem {
  public:
    static RefPtr<MenuItemToggle> create(Callback callback,
                                         std::initializer_list<RefPtr<MenuItem>> items);
    static RefPtr<MenuItemToggle> create(Callback callback, std::vector<RefPtr<MenuItem>> items);
    MenuItemToggle(Callback callback, std::vector<RefPtr<MenuItem>> items);

    const std::vector<RefPtr<MenuItem>>& items() const { return items_; }
    std::size_t selectedIndex() const { return index_; }
    // Shows face i; an index past the last face is ignored.
    void setSelectedIndex(std::size_t i);
    // The face shown, or null for a toggle without faces.
    MenuItem* selectedItem() const;

    void selected() override;
    void unselected() override;
    void activate() override;
    void setEnabled(bool enabled) override;
    void setOpacity(std::uint8_t o) override;

    std::string describe() const override;

  private:
    std::vector<RefPtr<MenuItem>> items_;
    std::size_t index_ = 0;
};

}  // namespace engine
