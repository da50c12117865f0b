// FrameStretch: a rectangle stretched alone is exactly that rectangle of the whole frame
// stretched, and reach() names every window pixel a change in the frame can touch; the mix
// itself is bilinear, clamped at the edges, a copy at equal sizes.
#if PRIMER_HAVE_DESKTOP

#include "platform/desktop/FrameStretch.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

using desktop::FrameStretch;
using Rect = FrameStretch::Rect;

// Pixels lie row after row with no padding, so pixel (x, y) is pixels[y * width + x]; the tests
// below index by that rule.
struct StretchPicture {
    int width, height;
    std::vector<std::uint32_t> pixels;
};

// Each pixel is a whole 32-bit random value, so all four bytes vary. The generator comes by
// reference: later draws by the caller carry on from where this one stops.
StretchPicture noise(int width, int height, std::mt19937& random) {
    StretchPicture p{width, height,
                     std::vector<std::uint32_t>(std::size_t(width) * std::size_t(height))};
    for (auto& px : p.pixels) px = std::uint32_t(random());
    return p;
}

// Describes the frame without copying it: first pixel, pixels per row and the frame rectangle they
// cover. The result points into `p`, which must outlive its use.
FrameStretch::Pixels all(const StretchPicture& p) {
    return {p.pixels.data(), p.width, {0, 0, p.width, p.height}};
}

StretchPicture stretchedWhole(const FrameStretch& s, const StretchPicture& frame) {
    StretchPicture out{
        s.toWidth(), s.toHeight(),
        std::vector<std::uint32_t>(std::size_t(s.toWidth()) * std::size_t(s.toHeight()))};
    s.stretch(all(frame), {0, 0, out.width, out.height}, out.pixels.data(), out.width);
    return out;
}

// Never empty and never past the area, because the size is drawn from what the corner leaves: with
// width 7 and x 5, w is 1 or 2. Width and height must be above zero, since they are divisors.
Rect randomRect(int width, int height, std::mt19937& random) {
    int x = int(random() % unsigned(width)), y = int(random() % unsigned(height));
    int w = 1 + int(random() % unsigned(width - x)), h = 1 + int(random() % unsigned(height - y));
    return {x, y, w, h};
}

struct Sizes {
    std::string name;
    int fromWidth, fromHeight, toWidth, toHeight;
};

class FrameStretchSizes : public ::testing::TestWithParam<Sizes> {};

TEST_P(FrameStretchSizes, ARectangleAloneIsThatPartOfTheWholeAndReachHoldsEveryChange) {
    const Sizes& z = GetParam();
    // The seed is fixed and mt19937 gives the same numbers everywhere, so the rectangle number in
    // a failure message names the same rectangle on the next run.
    std::mt19937 random(7);
    FrameStretch s(z.fromWidth, z.fromHeight, z.toWidth, z.toHeight);
    StretchPicture frame = noise(z.fromWidth, z.fromHeight, random);
    StretchPicture whole = stretchedWhole(s, frame);
    for (int i = 0; i < 40; ++i) {
        // Alone, from no more than the frame pixels sources() names.
        Rect to = randomRect(z.toWidth, z.toHeight, random);
        Rect from = s.sources(to);
        // `part` has room for exactly the pixels sources() names, packed at from.w per row, so the
        // stretch gets nothing else of the frame to mix from.
        std::vector<std::uint32_t> part(std::size_t(from.w) * std::size_t(from.h)),
            out(std::size_t(to.w) * std::size_t(to.h));
        for (int y = 0; y < from.h; ++y)
            for (int x = 0; x < from.w; ++x)
                part[std::size_t(y * from.w + x)] =
                    frame.pixels[std::size_t((from.y + y) * frame.width + from.x + x)];
        // Passing `from` along with the pixels tells the stretch where in the frame they belong.
        // The sampling positions stay those of the whole frame, which the exact comparison needs.
        s.stretch({part.data(), from.w, from}, to, out.data(), to.w);
        for (int y = 0; y < to.h; ++y)
            for (int x = 0; x < to.w; ++x)
                ASSERT_EQ(out[std::size_t(y * to.w + x)],
                          whole.pixels[std::size_t((to.y + y) * whole.width + to.x + x)])
                    << "rectangle " << i << " at " << x << "," << y;

        // Frame pixels changed: the window pixels that change lie inside reach().
        Rect changed = randomRect(z.fromWidth, z.fromHeight, random);
        // A fresh copy each round: changes do not pile up, and `whole` stays the right picture to
        // compare with.
        StretchPicture next = frame;
        // Flipping the top bit moves every byte by 128, up or down, so even a pixel with a small
        // share in the mix tends to show.
        for (int y = changed.y; y < changed.y + changed.h; ++y)
            for (int x = changed.x; x < changed.x + changed.w; ++x)
                next.pixels[std::size_t(y * next.width + x)] ^= 0x80808080u;
        StretchPicture after = stretchedWhole(s, next);
        Rect reach = s.reach(changed);
        for (int y = 0; y < after.height; ++y)
            for (int x = 0; x < after.width; ++x) {
                bool inside =
                    x >= reach.x && x < reach.x + reach.w && y >= reach.y && y < reach.y + reach.h;
                // Only pixels outside are checked, so a reach() that is too large passes here; the
                // exact rectangles are pinned down in the last test.
                if (!inside) {
                    ASSERT_EQ(after.pixels[std::size_t(y * after.width + x)],
                              whole.pixels[std::size_t(y * whole.width + x)])
                        << "change " << i << " reaches " << x << "," << y;
                }
            }
    }
}

// Four or eight pixels at a time, the window's rectangles (wide, narrow, at odd places, the
// last column) have exactly the pixels the mix one by one gives them.
TEST_P(FrameStretchSizes, FourOrEightAtATimeMixThePixelsOfOneByOne) {
    const Sizes& z = GetParam();
    std::mt19937 random(11);
    StretchPicture frame = noise(z.fromWidth, z.fromHeight, random);
    using Lanes = FrameStretch::Lanes;
    StretchPicture expected = stretchedWhole(
        FrameStretch(z.fromWidth, z.fromHeight, z.toWidth, z.toHeight, Lanes::one), frame);
    for (Lanes lanes : {Lanes::four, Lanes::eight}) {
        if (!FrameStretch::has(lanes)) continue;  // a build or processor without them
        SCOPED_TRACE(lanes == Lanes::four ? "four at a time" : "eight at a time");
        FrameStretch wide(z.fromWidth, z.fromHeight, z.toWidth, z.toHeight, lanes);
        EXPECT_EQ(stretchedWhole(wide, frame).pixels, expected.pixels) << "the whole window";
        for (int i = 0; i < 40; ++i) {
            // The first round takes the last column, one pixel wide and full height (x 246 when
            // the window is 247 wide), instead of leaving it to chance.
            Rect to = i == 0 ? Rect{z.toWidth - 1, 0, 1, z.toHeight}
                             : randomRect(z.toWidth, z.toHeight, random);
            std::vector<std::uint32_t> out(std::size_t(to.w) * std::size_t(to.h));
            wide.stretch(all(frame), to, out.data(), to.w);
            for (int y = 0; y < to.h; ++y)
                for (int x = 0; x < to.w; ++x)
                    ASSERT_EQ(out[std::size_t(y * to.w + x)],
                              expected.pixels[std::size_t((to.y + y) * expected.width + to.x + x)])
                        << "rectangle " << i << " at " << x << "," << y;
        }
    }
}

// The sizes cover slight shrinking, enlarging by 1.40625, exact doubling, widening while the
// height shrinks (7x5 to 23x3), and the plain copy. The names become part of the test names, so
// they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Windows, FrameStretchSizes,
                         ::testing::Values(Sizes{"Fitted", 256, 192, 247, 185},
                                           Sizes{"FullScreen", 256, 192, 360, 270},
                                           Sizes{"Double", 40, 30, 80, 60},
                                           Sizes{"Odd", 7, 5, 23, 3},
                                           Sizes{"Same", 50, 20, 50, 20}),
                         [](const auto& info) { return info.param.name; });

TEST(FrameStretch, MixesTheNearestFramePixelsAndCopiesAtTheSameSize) {
    // Two pixels, black and white, in every byte: four window pixels sample at -0.25 (the
    // edge, clamped), 0.25, 0.75 and 1.25 (clamped).
    StretchPicture frame{2, 1, {0x00000000u, 0xFFFFFFFFu}};
    // At 0.25 the white pixel weighs a quarter: 255 * 0.25 = 63.75, rounded to 0x40. At 0.75 it is
    // 191.25, rounded to 0xBF.
    FrameStretch wider(2, 1, 4, 1);
    StretchPicture out = stretchedWhole(wider, frame);
    EXPECT_EQ(out.pixels,
              (std::vector<std::uint32_t>{0x00000000u, 0x40404040u, 0xBFBFBFBFu, 0xFFFFFFFFu}));
    EXPECT_EQ(wider.reach({0, 0, 1, 1}), (Rect{0, 0, 3, 1})) << "the black pixel";
    // The last window pixel is pure white, yet sources() names both frame pixels, while reach() of
    // the black one above stops short of it. sources() may thus name a pixel that has no weight.
    EXPECT_EQ(wider.sources({3, 0, 1, 1}), (Rect{0, 0, 2, 1})) << "the clamped edge's pair";
    EXPECT_EQ(wider.reach({1, 0, 1, 1}), (Rect{1, 0, 3, 1})) << "the white pixel";

    std::mt19937 random(3);
    // Four different byte values, so bytes swapped between channels would show, as would weights
    // that do not add up to a whole.
    StretchPicture flat{9, 9, std::vector<std::uint32_t>(81, 0x12345678u)};
    // One size shrinks and one enlarges. The inner loop reads a member of a temporary picture
    // directly, which keeps the whole picture alive for the loop; going through a function that
    // returns a reference would not.
    for (auto [w, h] : {std::pair{5, 4}, std::pair{13, 17}})
        for (std::uint32_t px : stretchedWhole(FrameStretch(9, 9, w, h), flat).pixels)
            ASSERT_EQ(px, 0x12345678u) << "a flat colour stays flat";
    StretchPicture picture = noise(6, 4, random);
    EXPECT_EQ(stretchedWhole(FrameStretch(6, 4, 6, 4), picture).pixels, picture.pixels);
    EXPECT_EQ(FrameStretch(6, 4, 6, 4).reach({2, 1, 3, 2}), (Rect{2, 1, 3, 2}));
    // A rectangle without width gives the all-zero Rect, not an empty one that keeps its place at
    // 2,1.
    EXPECT_EQ(FrameStretch(6, 4, 6, 4).reach({2, 1, 0, 2}), Rect{}) << "nothing changed";
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
