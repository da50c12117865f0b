#include <gtest/gtest.h>

#include <vector>

#include "platform/gles/ShelfPacker.h"

using gles::ShelfPacker;

namespace {

struct Box {
    int x, y, w, h;
};

bool overlap(const Box& a, const Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

}  // namespace

// Rectangles go side by side on a shelf, a lower one fits beside a higher one, and a new
// shelf starts below the last; none overlaps another or leaves the square.
TEST(ShelfPacker, PlacesRowByRowWithoutOverlap) {
    ShelfPacker p(100);
    struct Case {
        int w, h, x, y;
    };
    std::vector<Box> placed;
    for (const Case& c : {Case{60, 30, 0, 0}, Case{40, 20, 60, 0}, Case{50, 40, 0, 30},
                          Case{50, 10, 50, 30}, Case{100, 30, 0, 70}}) {
        SCOPED_TRACE(testing::Message() << c.w << "x" << c.h);
        auto at = p.place(c.w, c.h);
        ASSERT_TRUE(at);
        EXPECT_EQ(at->x, c.x);
        EXPECT_EQ(at->y, c.y);
        Box b{at->x, at->y, c.w, c.h};
        for (const Box& o : placed) EXPECT_FALSE(overlap(b, o));
        EXPECT_LE(b.x + b.w, 100);
        EXPECT_LE(b.y + b.h, 100);
        placed.push_back(b);
    }
}

TEST(ShelfPacker, RefusesWhatDoesNotFitAndStartsAgainWhenCleared) {
    ShelfPacker p(64);
    EXPECT_FALSE(p.place(65, 1));
    EXPECT_FALSE(p.place(1, 65));
    EXPECT_FALSE(p.place(0, 5));
    EXPECT_TRUE(p.empty()) << "nothing refused takes room";
    ASSERT_TRUE(p.place(64, 60));
    EXPECT_FALSE(p.place(10, 5)) << "no shelf left below";
    ASSERT_TRUE(p.place(10, 4));
    p.clear();
    auto at = p.place(64, 64);
    ASSERT_TRUE(at);
    EXPECT_EQ(at->y, 0);
}
