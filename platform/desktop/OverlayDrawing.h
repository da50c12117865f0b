#pragma once

#include <cmath>

#include "engine/base/Geometry.h"
#include "engine/services/Renderer.h"
#include "engine/services/Texture.h"

namespace desktop {

// What the window's overlays (the message dialog, the take card) draw with: rectangles in
// view coordinates (origin top left), as the renderer's GL ones (origin bottom left).
inline engine::Rect toGL(engine::Rect view, engine::Size surface) {
    return {view.minX(), surface.height - view.maxY(), view.size.width, view.size.height};
}

// A texture at its own size, its top-left corner at the view point, on whole pixels.
inline void drawTexture(engine::Renderer& r, const engine::Texture* t, engine::Rect view,
                        engine::Size surface) {
    if (!t) return;
    engine::DrawQuad q;
    q.texture = t;
    q.source = {0, 0, float(t->width()), float(t->height())};
    q.size = t->pixelSize();
    q.transform.tx = std::round(view.minX());
    q.transform.ty = std::round(surface.height - view.minY() - q.size.height);
    r.drawQuad(q);
}

}  // namespace desktop
