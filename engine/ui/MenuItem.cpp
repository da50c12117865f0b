#include "engine/ui/MenuItem.h"

namespace engine {

RefPtr<MenuItem> MenuItem::create(Callback callback) {
    return makeRef<MenuItem>(std::move(callback));
}

MenuItem::MenuItem(Callback callback) : callback_(std::move(callback)) {
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::activate() {
    if (!enabled_ || !callback_) return;
    // The callback may drop the last outside reference to this item (a screen rebuilding
    // its menu); keep it alive until the call returns.
    RefPtr<MenuItem> keep(this);
    auto callback = callback_;
    callback(this);
}

}  // namespace engine
