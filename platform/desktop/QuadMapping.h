#pragma once

#include <array>

#include "engine/services/Renderer.h"

namespace desktop {

// Where a quad lands on a top-left-origin surface of the given height. SDL draws a
// rotated, scaled and mirrored rectangle far faster than a textured mesh, so a quad whose
// transform keeps right angles becomes a rectangle, an angle and flips; only a skewed one
// needs its four corners.
struct QuadMapping {
    struct Corner {
        float x = 0, y = 0;  // on the surface, y down
        float u = 0, v = 0;  // in the texture, 0..1, v down
    };

    bool visible = false;  // false: nothing to draw (zero area)
    bool skewed = false;
    // Rectangle form (not skewed): the unrotated destination, turned by `angle` degrees
    // clockwise about its centre, the source mirrored first as the flips say.
    float x = 0, y = 0, width = 0, height = 0;
    double angle = 0;
    bool flipHorizontal = false, flipVertical = false;
    // Mesh form (always filled in): top left, top right, bottom right, bottom left of
    // the source region.
    std::array<Corner, 4> corners;

    static QuadMapping of(const engine::DrawQuad& quad, float surfaceHeight, float textureWidth,
                          float textureHeight);

    // A quad's sides come out of float transforms (a turn's cos and sin, a parent's scale),
    // so a whole size ends up a hair off (119.99997), and SDL cuts a copy's size to whole
    // pixels: the picture would be squashed by a pixel. A size within kWholeWithin pixels of
    // whole is taken as whole, by the mapping and by whoever predicts where a copy lands
    // (DamageRegions).
    static constexpr float kWholeWithin = 1e-3f;
    static float wholeIfNear(float size);
};

}  // namespace desktop
