#pragma once

#include "engine/base/Geometry.h"

namespace gles {

// Where the surface lands in a drawable of another size: scaled with its aspect kept,
// centred, bars on the sides that are left over. Whole drawable pixels, GL's way up
// (origin bottom left).
struct Viewport {
    int x = 0, y = 0, width = 0, height = 0;
    float scale = 1;  // drawable pixels per surface pixel

    static Viewport fit(engine::Size surface, int drawableWidth, int drawableHeight);
    // A surface rectangle (GL coordinates) in drawable pixels, its edges on the nearest
    // whole surface pixel as the scene placed them, kept inside the viewport.
    Viewport clip(const engine::Rect& surfaceRect) const;
    // A point of the drawable (view coordinates, origin top left) in surface view pixels.
    engine::Vec2 toSurface(engine::Vec2 drawableView, int drawableHeight) const;
};

}  // namespace gles
