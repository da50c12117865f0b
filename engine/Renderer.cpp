#include "engine/Renderer.h"

#include <cmath>

namespace engine {

bool DrawQuad::coversSurface(Size surface) const {
    if (!isOpaque()) return false;
    const AffineTransform& t = transform;
    // Axis-aligned: either the diagonal or the anti-diagonal of the matrix is zero.
    bool upright = (t.b == 0 && t.c == 0) || (t.a == 0 && t.d == 0);
    if (!upright) return false;
    Rect box = t.applyToRect({0, 0, size.width, size.height});
    // A fraction of a pixel short of an edge would leave that edge's pixels to the clear.
    constexpr float kSlack = 1e-3f;
    return box.minX() <= kSlack && box.minY() <= kSlack && box.maxX() >= surface.width - kSlack &&
           box.maxY() >= surface.height - kSlack;
}

}  // namespace engine
