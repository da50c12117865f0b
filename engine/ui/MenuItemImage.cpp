/*
 * Builds a button from two sprites, both kept as children, and switches between them by
 * visibility. selected() and unselected() update the flag in MenuItem, then showFaces() applies
 * whichever face shownFace() picks. describe() asks the same function, so its text matches the
 * face chosen for the current state.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/core/Engine.h"

namespace engine {

RefPtr<MenuItemImage> MenuItemImage::create(Engine& engine, const std::string& normalImage,
                                            const std::string& selectedImage, Callback callback) {
    return makeRef<MenuItemImage>(Sprite::create(engine, normalImage),
                                  Sprite::create(engine, selectedImage), std::move(callback));
}

MenuItemImage::MenuItemImage(RefPtr<Sprite> normal, RefPtr<Sprite> selectedFace, Callback callback)
    : MenuItem(std::move(callback)),
      normal_(std::move(normal)),
      selected_(std::move(selectedFace)) {
    // Both faces cover the item exactly, lower-left corner on the item's origin.
    for (Sprite* face : {normal_.get(), selected_.get()}) {
        face->setAnchorPoint({0, 0});
        face->setPosition(0, 0);
        addChild(RefPtr<Node>(face));
    }
    // Taken once, from the normal face alone: pressing never changes the hit area, even when the
    // selected image has another size.
    setContentSize(normal_->contentSize());
    showFaces();
}

Sprite* MenuItemImage::shownFace() const {
    return isSelected() && selected_->texture() ? selected_.get() : normal_.get();
}

void MenuItemImage::showFaces() {
    Sprite* shown = shownFace();
    normal_->setVisible(shown == normal_.get());
    selected_->setVisible(shown == selected_.get());
}

void MenuItemImage::selected() {
    // The base call comes first because shownFace() reads the flag it sets.
    MenuItem::selected();
    showFaces();
}

void MenuItemImage::unselected() {
    MenuItem::unselected();
    showFaces();
}

void MenuItemImage::setOpacity(std::uint8_t o) {
    MenuItem::setOpacity(o);
    normal_->setOpacity(o);
    selected_->setOpacity(o);
}

std::string MenuItemImage::describe() const {
    return shownFace()->describe();
}

}  // namespace engine
