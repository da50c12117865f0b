/*
 * Runs coversSurface over a table of quads, changing texture, opacity, size or transform, so that
 * a wrong answer is reported with the row's description.
 */
#include <gtest/gtest.h>

#include "engine/services/Renderer.h"

namespace {

using engine::AffineTransform;
using engine::DrawQuad;

// Whether a quad hides everything drawn before it, on a 1024x768 surface.
TEST(DrawQuad, CoversTheSurfaceOnlyWhenOpaqueUprightAndOverEveryEdge) {
    const engine::Texture opaque("bg.png", 1024, 768, true), seeThrough("fg.png", 1024, 768);
    struct Case {
        const engine::Texture* texture;
        std::uint8_t opacity;
        engine::Size size;
        AffineTransform transform;
        bool covers;
        const char* what;
    };
    const AffineTransform identity;
    // A transform lists a, b, c, d, tx, ty, with x' = a*x + c*y + tx and y' = b*x + d*y + ty. For
    // the quarter turn, corner (768, 0) goes to (0, 0) and (0, 1024) to (1024, 768), which fills
    // the surface. The overhanging quad spans -30 to 1070 and -10 to 790.
    const Case cases[] = {
        {&opaque, 255, {1024, 768}, identity, true, "the surface's size, in place"},
        {&opaque, 255, {2048, 1536}, {0.5f, 0, 0, 0.5f, 0, 0}, true, "scaled down to fit"},
        {&opaque, 255, {1100, 800}, {1, 0, 0, 1, -30, -10}, true, "larger, overhanging"},
        {&opaque, 255, {1024, 768}, {-1, 0, 0, 1, 1024, 0}, true, "mirrored"},
        {&opaque, 255, {768, 1024}, {0, -1, 1, 0, 0, 768}, true, "a quarter turn"},
        {&seeThrough, 255, {1024, 768}, identity, false, "a picture with alpha"},
        {&opaque, 254, {1024, 768}, identity, false, "not at full opacity"},
        {nullptr, 255, {1024, 768}, identity, false, "no texture"},
        {&opaque, 255, {1024, 768}, {1, 0, 0, 1, 1, 0}, false, "a pixel to the right"},
        {&opaque, 255, {1024, 767.5f}, identity, false, "half a pixel short at the top"},
        {&opaque,
         255,
         {1400, 1200},
         {0.98f, 0.17f, -0.17f, 0.98f, -100, -100},
         false,
         "turned by ten degrees"},
    };
    for (const Case& c : cases) {
        DrawQuad q;
        q.texture = c.texture;
        q.opacity = c.opacity;
        q.size = c.size;
        q.transform = c.transform;
        EXPECT_EQ(q.coversSurface({1024, 768}), c.covers) << c.what;
    }
}

}  // namespace
