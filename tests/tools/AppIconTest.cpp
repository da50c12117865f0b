/*
 * Draws the launcher icon at a few sizes and reads its pixels back to check that it is square,
 * opaque and not blank in the middle.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "tools/AppIcon.h"

namespace {

bool same(tools::Rgba a, tools::Rgba b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(AppIcon, SquareOpaqueWithTheFigureInTheMiddle) {
    for (int side : {192, 512, 1}) {
        SCOPED_TRACE(side);
        tools::Canvas icon = tools::AppIcon::draw(side);
        // Sides below kMinSide are drawn at kMinSide, so the checks below use the raised side.
        int s = std::max(side, tools::AppIcon::kMinSide);
        ASSERT_EQ(icon.width(), s);
        ASSERT_EQ(icon.height(), s);
        int clear = 0;
        for (int y = 0; y < s; ++y)
            for (int x = 0; x < s; ++x) clear += icon.at(x, y).a != 255;
        EXPECT_EQ(clear, 0) << "a launcher shows an icon on any colour";
        // Somewhere on the middle row the figure differs from the backdrop at the edge.
        int differs = 0;
        // For a side of 512 this covers columns 153 to 357.
        for (int x = s * 3 / 10; x < s * 7 / 10; ++x)
            differs += !same(icon.at(x, s / 2), icon.at(0, s / 2));
        EXPECT_GT(differs, 0);
    }
}

}  // namespace
