/*
 * Turns one finger's touch into a press on a child item. touchBegan picks the item and opens the
 * press, touchMoved hands the selected face from item to item, and touchEnded, touchCancelled and
 * onExit close it through endPress. While tracking_ is set, trackedTouch_ names the finger, and
 * pressed_ is null whenever that finger is off the items.
 */
#include "engine/ui/Menu.h"

namespace engine {

RefPtr<Menu> Menu::create(Engine& engine) {
    auto menu = makeRef<Menu>(engine);
    return menu->init() ? menu : nullptr;
}

RefPtr<Menu> Menu::create(Engine& engine, std::initializer_list<RefPtr<MenuItem>> items) {
    auto menu = create(engine);
    if (menu)
        for (const auto& item : items) menu->addChild(item);
    return menu;
}

Menu::Menu(Engine& engine) : Layer(engine) {}

bool Menu::init() {
    if (!Layer::init()) return false;
    setAnchorPoint({0, 0});
    setPosition(0, 0);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(kTouchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    return true;
}

bool Menu::isShown() const {
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

MenuItem* Menu::itemAt(Vec2 location) const {
    const auto& list = children();
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(it->get());
        // Hidden and disabled items are passed over rather than blocking, so a usable item drawn
        // beneath one can still be hit.
        if (!item || !item->isVisible() || !item->isEnabled()) continue;
        Size s = item->contentSize();
        if (s.width <= 0 || s.height <= 0) continue;  // an empty button (missing image)
        if (Rect(0, 0, s.width, s.height).containsPoint(item->convertToNodeSpace(location)))
            return item;
    }
    return nullptr;
}

bool Menu::touchBegan(Touch& touch) {
    if (tracking_ || !enabled_ || !isRunning() || !isShown()) return false;
    MenuItem* item = itemAt(touch.location);
    if (!item) return false;
    tracking_ = true;
    trackedTouch_ = touch.id;
    pressed_ = RefPtr<MenuItem>(item);
    item->selected();
    return true;
}

void Menu::touchMoved(Touch& touch) {
    if (!tracking_ || touch.id != trackedTouch_) return;
    MenuItem* item = itemAt(touch.location);
    // Moves within one item stop here, so the faces change only when the finger enters or leaves
    // an item.
    if (item == pressed_.get()) return;
    if (pressed_) pressed_->unselected();
    pressed_ = RefPtr<MenuItem>(item);
    if (pressed_) pressed_->selected();
}

void Menu::touchEnded(Touch& touch) {
    if (!tracking_ || touch.id != trackedTouch_) return;
    // Hold the item and close the press before activate(): the callback may tear down the menu,
    // and no member is used after it.
    RefPtr<MenuItem> item(itemAt(touch.location));
    endPress();
    if (item) item->activate();
}

void Menu::touchCancelled(Touch& touch) {
    if (tracking_ && touch.id == trackedTouch_) endPress();
}

void Menu::endPress() {
    if (pressed_) pressed_->unselected();
    pressed_.reset();
    tracking_ = false;
}

void Menu::onExit() {
    // Leaving the scene mid-press: the dispatcher forgets the touch, so forget it here too.
    if (tracking_) endPress();
    Layer::onExit();
}

}  // namespace engine
