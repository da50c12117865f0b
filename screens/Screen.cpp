#include "screens/Screen.h"

#include "app/Backdrop.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Sprite.h"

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

void Screen::playButtonSound(const std::string& file) const {
    engine::Audio& audio = engine().audio();
    audio.playEffect(file);
    audio.setEffectsVolume(1.0f);
}

}  // namespace primer
