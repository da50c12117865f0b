/*
 * Keeps several items as faces in items_ and attaches just the one at index_ as a child. A press
 * is passed on to that face, while enabling and opacity go to all of them, so a face that is
 * swapped in later already matches. activate() advances through setSelectedIndex(), which does the
 * swap.
 */
#include "engine/ui/MenuItemToggle.h"

namespace engine {

RefPtr<MenuItemToggle> MenuItemToggle::create(Callback callback,
                                              std::initializer_list<RefPtr<MenuItem>> items) {
    return create(std::move(callback), std::vector<RefPtr<MenuItem>>(items));
}

RefPtr<MenuItemToggle> MenuItemToggle::create(Callback callback,
                                              std::vector<RefPtr<MenuItem>> items) {
    return makeRef<MenuItemToggle>(std::move(callback), std::move(items));
}

MenuItemToggle::MenuItemToggle(Callback callback, std::vector<RefPtr<MenuItem>> items)
    : MenuItem(std::move(callback)) {
    for (auto& item : items)
        if (item) items_.push_back(std::move(item));
    // Start from "no face shown" so that the first face is put in place.
    index_ = items_.size();
    // Without faces this returns at once and index_ stays 0, for which selectedItem() gives null.
    setSelectedIndex(0);
}

void MenuItemToggle::setSelectedIndex(std::size_t i) {
    if (i >= items_.size() || i == index_) return;
    if (MenuItem* old = selectedItem()) {
        // A swap in mid-press releases the old face here and selects the new one at the end, so no
        // detached face stays pressed.
        if (isSelected()) old->unselected();
        removeChild(old, false);
    }
    index_ = i;
    MenuItem* face = items_[i].get();
    face->setAnchorPoint({0, 0});
    face->setPosition(0, 0);
    addChild(items_[i]);
    setContentSize(face->contentSize());
    if (isSelected()) face->selected();
}

MenuItem* MenuItemToggle::selectedItem() const {
    return index_ < items_.size() ? items_[index_].get() : nullptr;
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    if (MenuItem* face = selectedItem()) face->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    if (MenuItem* face = selectedItem()) face->unselected();
}

void MenuItemToggle::activate() {
    if (!isEnabled()) return;
    // With three faces, index 2 leads to (2 + 1) % 3 = 0. With one face the index stays 0, nothing
    // is swapped, and the callback still runs.
    if (!items_.empty()) setSelectedIndex((index_ + 1) % items_.size());
    MenuItem::activate();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (auto& item : items_) item->setEnabled(enabled);
}

void MenuItemToggle::setOpacity(std::uint8_t o) {
    MenuItem::setOpacity(o);
    for (auto& item : items_) item->setOpacity(o);
}

std::string MenuItemToggle::describe() const {
    MenuItem* face = selectedItem();
    return face ? face->describe() : std::string();
}

}  // namespace engine
