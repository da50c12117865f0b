#include "tools/AppIcon.h"

#include <algorithm>

#include "tools/PictureDrawer.h"

namespace tools {

Canvas AppIcon::draw(int side) {
    side = std::max(side, kMinSide);
    Canvas icon = PictureDrawer::draw({"dong_37-1.png", side, side, "backdrop", "", 0});
    // The middle 60% survives a round mask, so the figure keeps inside it.
    int w = side * 6 / 10, h = w * 150 / 140;
    Canvas boy = PictureDrawer::draw({"dong_1-1.png", w, h, "boyButton", "", 0});
    int x0 = (side - w) / 2, y0 = (side - h) / 2;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba c = boy.at(x, y);
            icon.blend(x0 + x, y0 + y, {c.r, c.g, c.b, 255}, c.a / 255.0f);
        }
    // The backdrop is opaque already; an icon must be, whatever it is drawn on.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            Rgba c = icon.at(x, y);
            icon.set(x, y, {c.r, c.g, c.b, 255});
        }
    return icon;
}

}  // namespace tools
