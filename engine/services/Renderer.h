#pragma once

#include <cstdint>

#include "engine/base/Geometry.h"
#include "engine/services/Texture.h"

namespace engine {

// One textured quad. `source` is the region of the texture in pixels, origin at the
// image's top left; `size` is the quad's size in node space, which `transform` maps to
// the surface (GL coordinates: origin bottom left, y up).
struct DrawQuad {
    const Texture* texture = nullptr;
    Rect source;
    Size size;
    AffineTransform transform;
    std::uint8_t opacity = 255;
    Color3B color;
    bool flipX = false;
    bool flipY = false;

    // Drawn exactly as a copy without blending would draw it: an opaque texture at full
    // opacity.
    bool isOpaque() const { return texture && texture->isOpaque() && opacity == 255; }
    // Whether the quad is opaque, upright (a quarter turn or a mirror aside, no other
    // angle or skew) and covers the whole surface, so nothing drawn before it shows.
    bool coversSurface(Size surface) const;

    // Where a corner of the source lands in the surface (y up): s and t from 0 to 1 across
    // the source, t downwards from its top row, the flips applied. Every renderer places
    // its corners through this, so they all mirror and turn a picture alike.
    Vec2 corner(float s, float t) const;
    // The source rectangle as fractions of a texture of that pixel size; all 0 when the
    // size is not known.
    struct Fractions {
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };
    Fractions sourceFractions(float textureWidth, float textureHeight) const;
};

class Renderer {
  public:
    virtual ~Renderer() = default;
    virtual void beginFrame(Size surface) = 0;
    virtual void drawQuad(const DrawQuad& quad) = 0;
    // Solid rectangle in surface coordinates (the fade through black uses it).
    virtual void fillRect(const Rect& rect, Color3B color, std::uint8_t opacity) = 0;
    // Clip rectangles nest; each is in surface coordinates.
    virtual void pushClip(const Rect& rect) = 0;
    virtual void popClip() = 0;
    virtual void endFrame() = 0;
};

}  // namespace engine
