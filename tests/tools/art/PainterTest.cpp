/*
 * Builds paths, rasterises them to coverage masks and paints them on small canvases, then compares
 * single pixels or summed areas with values worked out by geometry. The mask tests come first
 * because painted results rest on the same shapes: whole and partial pixels, curves, unions, holes
 * and cutting at the canvas edge. The painter tests then look at rims, clipping, gradients and the
 * changes made to pixels already drawn.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "tools/art/CoverageMask.h"
#include "tools/art/Painter.h"

using namespace tools;

namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// Adds up the coverage of the pixels, so a half-covered one counts as 0.5 and the sum is the
// shape's area in square pixels, as far as it lies inside the w by h canvas.
float coveredArea(const Path& path, int w = 100, int h = 100) {
    CoverageMask m = CoverageMask::of(path, w, h);
    float sum = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) sum += m.at(x, y);
    return sum;
}

}  // namespace

TEST(CoverageMask, EdgesOnPixelBordersCoverWholePixelsAndOthersTheirShare) {
    // The four numbers are two corners, not a corner and a size: columns 10 to 19 and rows 10 to
    // 14 are inside, so column 20 and row 15 are already empty.
    CoverageMask m = CoverageMask::of(Path::rect(10, 10, 20, 15), 40, 40);
    EXPECT_FLOAT_EQ(m.at(10, 10), 1.0f);
    EXPECT_FLOAT_EQ(m.at(19, 14), 1.0f);
    EXPECT_FLOAT_EQ(m.at(9, 12), 0.0f);
    EXPECT_FLOAT_EQ(m.at(20, 12), 0.0f);
    EXPECT_FLOAT_EQ(m.at(15, 15), 0.0f);

    // Half a pixel in from the left, a quarter from the top: the border pixels are partly in.
    CoverageMask half = CoverageMask::of(Path::rect(10.5f, 10.25f, 20, 15), 40, 40);
    EXPECT_NEAR(half.at(10, 12), 0.5f, 0.01f);
    EXPECT_NEAR(half.at(15, 10), 0.75f, 0.04f);
    // A corner pixel gets the product of both shares: 0.5 across times 0.75 down is 0.375.
    EXPECT_NEAR(half.at(10, 10), 0.375f, 0.04f);
}

TEST(CoverageMask, AreasOfCurvedShapesUnionsAndHoles) {
    const float pi = std::numbers::pi_v<float>;
    struct Case {
        const char* what;
        Path path;
        float area;
    } cases[] = {
        {"ellipse", Path::ellipse({50, 50}, 30, 20), pi * 30 * 20},
        {"turned ellipse", Path::ellipse({50, 50}, 30, 20, 35), pi * 30 * 20},
        {"rounded box", Path::roundedRect(20, 20, 80, 60, 10), 60 * 40 - (4 - pi) * 100},
        // Two overlapping squares, the second given the other way round: still their union.
        {"union",
         Path::rect(10, 10, 50, 50).add(Path::polygon({{70, 30}, {30, 30}, {30, 70}, {70, 70}})),
         2 * 1600 - 400},
        {"ring", Path::circle({50, 50}, 30).addHole(Path::circle({50, 50}, 15)), pi * (900 - 225)},
    };
    // The tolerance is 0.6 percent of the area. For the union of 2800 that is about 17, so
    // counting the 400 of overlap twice, or cutting it out as a hole, would fail.
    for (auto& c : cases) EXPECT_NEAR(coveredArea(c.path), c.area, c.area * 0.006f) << c.what;
}

TEST(CoverageMask, ShapesReachingPastTheCanvasAreCutAtItsEdges) {
    // Only the 10 by 10 corner is on the canvas. The next box keeps 5 columns of 20 rows, which is
    // 100 again.
    EXPECT_NEAR(coveredArea(Path::rect(-50, -50, 10, 10), 20, 20), 100.0f, 0.01f);
    EXPECT_NEAR(coveredArea(Path::rect(15, -5, 60, 25), 20, 20), 100.0f, 0.01f);
    // A shape wholly off the canvas, like an empty path, gives a mask without pixels instead of
    // one full of zeros.
    CoverageMask outside = CoverageMask::of(Path::circle({-30, 50}, 10), 20, 20);
    EXPECT_EQ(outside.width() * outside.height(), 0);
    EXPECT_EQ(CoverageMask::of(Path(), 20, 20).width(), 0);
}

TEST(Painter, ShapeRimsOnlyTheSilhouetteOfAUnion) {
    Canvas canvas(100, 60);
    Painter p(canvas);
    Path pair = Path::circle({35, 30}, 20).add(Path::circle({65, 30}, 20));
    // The centres are 30 apart and the radius is 20, so the outlines cross at x 50, about 13.2
    // rows above the centres (the root of 400 - 225). That is where a rim drawn circle by circle
    // would show.
    p.shape(pair, kBlue, kRed, 2);
    // Where the two circles' own outlines cross inside the union: fill, no rim.
    Rgba seam = canvas.at(50, 30 - 13);
    EXPECT_EQ(seam.b, 255);
    EXPECT_EQ(seam.r, 0);
    // Just outside the silhouette: rim.
    Rgba edge = canvas.at(14, 30);
    EXPECT_EQ(edge.r, 255);
    EXPECT_EQ(canvas.at(2, 30).a, 0);
}

TEST(Painter, ClipGradientsAndPressedLooks) {
    Canvas canvas(40, 40);
    Painter p(canvas);
    // The clip holds until unclip, so the fill below, though 40 wide, may only touch the left 20
    // columns.
    p.clip(Path::rect(0, 0, 20, 40));
    p.fill(Path::rect(0, 0, 40, 40), Paint::linear({0, 0}, kRed, {0, 40}, kBlue));
    p.unclip();
    EXPECT_EQ(canvas.at(30, 10).a, 0);  // clipped away
    EXPECT_GT(canvas.at(10, 2).r, 230);
    EXPECT_GT(canvas.at(10, 38).b, 230);
    // Row 20 is halfway down the 40-row gradient, so red and blue are both near 127.
    Rgba mid = canvas.at(10, 20);
    EXPECT_NEAR(mid.r, 127, 8);
    EXPECT_NEAR(mid.b, 127, 8);

    Rgba before = canvas.at(10, 2);
    p.darken(0.5f);
    Rgba darker = canvas.at(10, 2);
    EXPECT_LT(darker.r, before.r);
    EXPECT_EQ(darker.a, 255);
    EXPECT_EQ(canvas.at(30, 10).a, 0);  // transparent stays transparent
    p.shift(0, 3);
    EXPECT_EQ(canvas.at(10, 1).a, 0);  // moved in from above: empty
    // What was on row 2 is now on row 5, so its red must equal the value read before the shift.
    EXPECT_EQ(canvas.at(10, 5).r, darker.r);
}
