/*
 * Maps between surface coordinates and whole drawable pixels: fit places the surface, and clip and
 * toSurface work from the position, size and scale it stored.
 */
#include "platform/gles/Viewport.h"

#include <algorithm>
#include <cmath>

namespace gles {

Viewport Viewport::fit(engine::Size surface, int dw, int dh) {
    Viewport v;
    if (surface.width <= 0 || surface.height <= 0 || dw <= 0 || dh <= 0) return v;
    // The tighter side decides: 480 by 320 in 1000 by 600 gives min(2.083, 1.875), so 900 by 600
    // at x 50, y 0. The clamp keeps a very thin side at one pixel or more.
    v.scale = std::min(float(dw) / surface.width, float(dh) / surface.height);
    v.width = std::clamp(int(std::lround(surface.width * v.scale)), 1, dw);
    v.height = std::clamp(int(std::lround(surface.height * v.scale)), 1, dh);
    v.x = (dw - v.width) / 2;
    v.y = (dh - v.height) / 2;
    return v;
}

Viewport Viewport::clip(const engine::Rect& r) const {
    auto px = [&](float surfaceX) { return x + int(std::lround(std::round(surfaceX) * scale)); };
    auto py = [&](float surfaceY) { return y + int(std::lround(std::round(surfaceY) * scale)); };
    int x0 = std::max(px(r.minX()), x), x1 = std::min(px(r.maxX()), x + width);
    int y0 = std::max(py(r.minY()), y), y1 = std::min(py(r.maxY()), y + height);
    Viewport c = *this;
    c.x = x0;
    c.y = y0;
    // A rectangle wholly to one side gives x1 below x0; the zero then marks the clip as empty.
    c.width = std::max(0, x1 - x0);
    c.height = std::max(0, y1 - y0);
    return c;
}

engine::Vec2 Viewport::toSurface(engine::Vec2 p, int drawableHeight) const {
    float top = float(drawableHeight - (y + height));  // the viewport's top row, view-wise
    return {(p.x - float(x)) / scale, (p.y - top) / scale};
}

}  // namespace gles
