#include "engine/services/Renderer.h"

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

Vec2 DrawQuad::corner(float s, float t) const {
    if (flipX) s = 1 - s;
    if (flipY) t = 1 - t;
    // The image's top row sits at node y = height.
    return transform.apply({s * size.width, (1 - t) * size.height});
}

DrawQuad::Fractions DrawQuad::sourceFractions(float textureWidth, float textureHeight) const {
    Fractions f;
    if (textureWidth > 0 && textureHeight > 0) {
        f.u0 = source.minX() / textureWidth;
        f.u1 = source.maxX() / textureWidth;
        f.v0 = source.minY() / textureHeight;
        f.v1 = source.maxY() / textureHeight;
    }
    return f;
}

}  // namespace engine
