#pragma once

#include <string>

#include "engine/ui/MenuItem.h"
#include "engine/core/Sprite.h"

namespace engine {

class Engine;

// An image button: the normal image, and the selected image while the finger is on it.
// Its content size is the normal image's (zero when that image is missing, so it cannot be
// hit). A missing selected image leaves the normal one showing while pressed.
class MenuItemImage : public MenuItem {
  public:
    static RefPtr<MenuItemImage> create(Engine& engine, const std::string& normalImage,
                                        const std::string& selectedImage, Callback callback = {});
    MenuItemImage(RefPtr<Sprite> normal, RefPtr<Sprite> selectedFace, Callback callback);

    Sprite* normalImage() const { return normal_.get(); }
    Sprite* selectedImage() const { return selected_.get(); }

    void selected() override;
    void unselected() override;
    void setOpacity(std::uint8_t o) override;

    // The image shown now.
    std::string describe() const override;

  private:
    Sprite* shownFace() const;
    void showFaces();

    RefPtr<Sprite> normal_;
    RefPtr<Sprite> selected_;
};

}  // namespace engine
