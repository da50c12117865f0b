#pragma once

#include <initializer_list>
#include <string>

#include "app/design/AppSettings.h"
#include "app/design/DesignSpace.h"
#include "app/design/HitTest.h"
#include "engine/core/Layer.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemToggle.h"
#include "engine/core/Scene.h"

namespace primer {

// What the four screens share: the design scale read from the settings, the backdrop, the
// corner-placed still picture, the menu at the origin, the click sound, the tap test and
// the two factories (ScreenOf, below). A screen is one class derived from ScreenOf<Itself>
// that overrides init() and the layer's hooks; Home is the one to copy.
class Screen : public engine::Layer {
  public:
    static constexpr const char* kClickSound = "btn_click.ogg";

    explicit Screen(engine::Engine& engine) : Layer(engine) {}

    // A still picture, corner-placed at the design point, added at z-order 0 without a tag.
    void addSpriteObject(const std::string& image, engine::Vec2 designPoint);

  protected:
    // Read from the store at each use: the factors never change during a run.
    DesignSpace design() const;
    AppSettings settings() const;
    // The shared backdrop (app/design/Backdrop.h), added at z-order 0 without a tag.
    void addBackdrop();
    // A menu at the origin, anchored there, holding `items`; the caller adds it.
    engine::RefPtr<engine::Menu> menuAtOrigin(
        std::initializer_list<engine::RefPtr<engine::MenuItem>> items = {}) const;
    // A two-face switch: face A and face B, each an image button (normal, pressed images),
    // face A shown first unless `aFirst` is false; corner-placed with the 800-pixel rule.
    struct Face {
        const char* normal;
        const char* pressed;
    };
    engine::RefPtr<engine::MenuItemToggle> cornerToggle(Face a, Face b, bool aFirst,
                                                        engine::Vec2 designPoint,
                                                        engine::MenuItem::Callback onToggle) const;
    // A button's or picture's clip: played once at full effects volume, since another
    // screen may have left the volume lower.
    void playButtonSound(const std::string& file) const;
    // Whether a tap at `point`, in this layer's space, lands on `node` (app/design/HitTest.h).
    static bool hits(const engine::Node* node, engine::Vec2 point) { return hitTest(node, point); }
};

// The two factories of a screen, named after it by `Self::kSceneName`.
template <class Self>
class ScreenOf : public Screen {
  public:
    using Screen::Screen;

    // Constructed (preloads) and initialised (builds the nodes); null when init fails.
    static engine::RefPtr<Self> create(engine::Engine& engine) {
        return createInitialised<Self>(engine);
    }
    // The screen as the only child of a new scene of its name (no child when create fails).
    static engine::RefPtr<engine::Scene> scene(engine::Engine& engine) {
        return engine::Scene::createWith(engine, Self::kSceneName, create(engine));
    }
};

}  // namespace primer
