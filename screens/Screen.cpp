/*
 * Supplies the helpers that screens use to place pictures, build menus and toggles and play clips.
 * It keeps no state of its own: scale and settings are built from the engine's settings on each
 * call, so the helpers don't depend on an earlier set-up step.
 */
#include "screens/Screen.h"

#include "app/design/Backdrop.h"
#include "engine/services/Audio.h"
#include "engine/core/Engine.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/core/Sprite.h"

namespace primer {

DesignSpace Screen::design() const {
    return DesignSpace::fromSettings(engine().settings());
}

AppSettings Screen::settings() const {
    return AppSettings(engine().settings());
}

void Screen::addBackdrop() {
    addChild(Backdrop::create(engine(), design()), 0);
}

void Screen::addSpriteObject(const std::string& image, engine::Vec2 designPoint) {
    auto sprite = engine::Sprite::create(engine(), image);
    design().placeCorner(*sprite, designPoint);
    addChild(sprite, 0);
}

engine::RefPtr<engine::Menu> Screen::menuAtOrigin(
    std::initializer_list<engine::RefPtr<engine::MenuItem>> items) const {
    // A menu starts at the origin, anchored there.
    return engine::Menu::create(engine(), items);
}

engine::RefPtr<engine::MenuItemToggle> Screen::cornerToggle(
    Face a, Face b, bool aFirst, engine::Vec2 designPoint,
    engine::MenuItem::Callback onToggle) const {
    // Declared as the base item type so that the braced lists below deduce a vector of MenuItem
    // pointers.
    engine::RefPtr<engine::MenuItem> faceA =
        engine::MenuItemImage::create(engine(), a.normal, a.pressed);
    engine::RefPtr<engine::MenuItem> faceB =
        engine::MenuItemImage::create(engine(), b.normal, b.pressed);
    // The order of the list alone picks the face shown first: with aFirst false it is {B, A}, so
    // position 0 then means face B to code that reads the toggle's index.
    auto toggle = engine::MenuItemToggle::create(
        std::move(onToggle), aFirst ? std::vector{faceA, faceB} : std::vector{faceB, faceA});
    design().placeCornerButton(*toggle, designPoint);
    return toggle;
}

void Screen::playButtonSound(const std::string& file) const {
    engine::Audio& audio = engine().audio();
    audio.playEffect(file);
    // The volume isn't put back afterwards, so later effects also start from 1.0.
    audio.setEffectsVolume(1.0f);
}

}  // namespace primer
