#include <gtest/gtest.h>

#include "platform/gles/QuadBatch.h"
#include "platform/gles/Viewport.h"

using gles::QuadBatch;
using gles::Viewport;

namespace {

engine::DrawQuad quad(float x, float y, float w, float h) {
    engine::DrawQuad q;
    q.source = {10, 20, 30, 40};  // of a 100x80 texture
    q.size = {w, h};
    q.transform.tx = x;
    q.transform.ty = y;
    q.opacity = 200;
    q.color = {1, 2, 3};
    return q;
}

// The picture's top-left corner sits at the node's top (y = height), with the source
// region's top-left texture point; flips swap the corners' places, not their texture.
TEST(QuadBatch, CornersPlaceTheSourceRegionWithFlips) {
    struct Case {
        bool flipX, flipY;
        float topLeftX, topLeftY;
    };
    for (const Case& c : {Case{false, false, 5, 57}, Case{true, false, 55, 57},
                          Case{false, true, 5, 7}, Case{true, true, 55, 7}}) {
        SCOPED_TRACE(testing::Message() << c.flipX << c.flipY);
        engine::DrawQuad q = quad(5, 7, 50, 50);
        q.flipX = c.flipX;
        q.flipY = c.flipY;
        auto v = QuadBatch::corners(q, 100, 80);
        EXPECT_FLOAT_EQ(v[0].x, c.topLeftX);
        EXPECT_FLOAT_EQ(v[0].y, c.topLeftY);
        EXPECT_FLOAT_EQ(v[0].u, 0.1f);
        EXPECT_FLOAT_EQ(v[0].v, 0.25f);
        EXPECT_FLOAT_EQ(v[2].u, 0.4f);
        EXPECT_FLOAT_EQ(v[2].v, 0.75f);
        EXPECT_EQ(v[1].a, 200);
        EXPECT_EQ(v[3].b, 3);
    }
}

TEST(QuadBatch, CornersFollowTheTransform) {
    engine::DrawQuad q = quad(100, 100, 20, 10);
    q.transform.a = 0, q.transform.b = -1, q.transform.c = 1, q.transform.d = 0;  // turned 90°
    auto v = QuadBatch::corners(q, 100, 80);
    // Node (0, 10) and (20, 10) of the top edge land at (110, 100) and (110, 80).
    EXPECT_FLOAT_EQ(v[0].x, 110);
    EXPECT_FLOAT_EQ(v[0].y, 100);
    EXPECT_FLOAT_EQ(v[1].x, 110);
    EXPECT_FLOAT_EQ(v[1].y, 80);
}

// A run ends where the texture or the blending changes, and only there, so draw calls
// are as few as the drawing order allows.
TEST(QuadBatch, RunsSplitOnTextureOrBlendingOnly) {
    int a = 0, b = 0;
    QuadBatch batch;
    auto c = QuadBatch::corners(quad(0, 0, 1, 1), 100, 80);
    batch.add(c, &a, false);
    batch.add(c, &a, false);
    batch.add(c, &a, true);
    batch.add(c, &b, true);
    batch.add(c, &b, true);
    batch.addFill({0, 0, 4, 4}, {0, 0, 0}, 255, &b);
    ASSERT_EQ(batch.runs().size(), 4u);
    auto run = [&](std::size_t i) {
        const auto& r = batch.runs()[i];
        return std::make_tuple(r.texture, r.blended, r.firstQuad, r.quads);
    };
    EXPECT_EQ(run(0), std::make_tuple((const void*)&a, false, std::size_t(0), std::size_t(2)));
    EXPECT_EQ(run(1), std::make_tuple((const void*)&a, true, std::size_t(2), std::size_t(1)));
    EXPECT_EQ(run(2), std::make_tuple((const void*)&b, true, std::size_t(3), std::size_t(2)));
    EXPECT_EQ(run(3), std::make_tuple((const void*)&b, false, std::size_t(5), std::size_t(1)))
        << "a solid fill at full opacity needs no blending";
    EXPECT_EQ(batch.vertices().size(), 24u);
    batch.clear();
    EXPECT_TRUE(batch.empty());

    // Merged, the same calls make one run a texture, blended where any quad of it is.
    batch.setMergeBlending(true);
    batch.add(c, &a, false);
    batch.add(c, &a, true);
    batch.add(c, &a, false);
    batch.add(c, &b, false);
    ASSERT_EQ(batch.runs().size(), 2u);
    EXPECT_EQ(run(0), std::make_tuple((const void*)&a, true, std::size_t(0), std::size_t(3)));
    EXPECT_EQ(run(1), std::make_tuple((const void*)&b, false, std::size_t(3), std::size_t(1)));
}

TEST(QuadBatch, FillCoversItsRectangleInTheTint) {
    QuadBatch batch;
    int white = 0;
    batch.addFill({10, 20, 30, 40}, {9, 8, 7}, 140, &white);
    const auto& v = batch.vertices();
    EXPECT_FLOAT_EQ(v[0].x, 10);
    EXPECT_FLOAT_EQ(v[0].y, 60);
    EXPECT_FLOAT_EQ(v[2].x, 40);
    EXPECT_FLOAT_EQ(v[2].y, 20);
    EXPECT_EQ(v[1].r, 9);
    EXPECT_EQ(v[3].a, 140);
    EXPECT_TRUE(batch.runs()[0].blended);
}

// The surface fits the drawable with its aspect kept: bars left and right on a wide one,
// above and below on a tall one, none on the same shape at another density.
TEST(Viewport, FitsWithBarsWhereTheShapesDiffer) {
    struct Case {
        int w, h;
        Viewport want;
    };
    for (const Case& c :
         {Case{1024, 768, {0, 0, 1024, 768, 1}}, Case{2048, 1536, {0, 0, 2048, 1536, 2}},
          Case{1280, 768, {128, 0, 1024, 768, 1}}, Case{512, 768, {0, 192, 512, 384, 0.5f}}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        Viewport v = Viewport::fit({1024, 768}, c.w, c.h);
        EXPECT_EQ(std::tie(v.x, v.y, v.width, v.height),
                  std::tie(c.want.x, c.want.y, c.want.width, c.want.height));
        EXPECT_FLOAT_EQ(v.scale, c.want.scale);
    }
    Viewport none = Viewport::fit({1024, 768}, 0, 0);
    EXPECT_EQ(none.width, 0);
}

TEST(Viewport, MapsPointsBackAndClipsInsideItself) {
    Viewport v = Viewport::fit({1024, 768}, 1280, 768);  // bars of 128 at each side
    engine::Vec2 p = v.toSurface({128 + 512, 100}, 768);
    EXPECT_FLOAT_EQ(p.x, 512);
    EXPECT_FLOAT_EQ(p.y, 100);
    Viewport tall = Viewport::fit({1024, 768}, 1024, 968);  // 100 above and below
    EXPECT_FLOAT_EQ(tall.toSurface({0, 100}, 968).y, 0);
    // A clip is in whole surface pixels scaled into the drawable, never past the viewport.
    Viewport c = v.clip({-50, 10.4f, 200, 100});
    EXPECT_EQ(std::tie(c.x, c.y, c.width, c.height), std::make_tuple(128, 10, 150, 100));
    Viewport twice = Viewport::fit({1024, 768}, 2048, 1536).clip({10, 10, 20, 20});
    EXPECT_EQ(std::tie(twice.x, twice.y, twice.width, twice.height),
              std::make_tuple(20, 20, 40, 40));
}

}  // namespace
