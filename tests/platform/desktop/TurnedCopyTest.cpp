// TurnedCopy draws what SDL's software renderer draws for a turned copy with smooth
// scaling: each case is drawn by SDL_RenderCopyExF over a busy background, and again by
// TurnedCopy into a streaming texture copied blended at the box's place, and the two
// frames are compared. Allowed: two levels in a channel (a sample position 1/65536 of a
// pixel apart rounds the bilinear weights the other way).
#if PRIMER_HAVE_DESKTOP

#include "platform/desktop/TurnedCopy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using desktop::TurnedCopy;

constexpr int kFrame = 420;
constexpr int kTolerance = 2;

struct TurnedCopyCase {
    std::string name;
    int width, height;
    double degrees;
    float x, y;  // the unturned copy's top left, as a painter passes it
    SDL_Color mod = {255, 255, 255, 255};
    bool translucent = false;  // the picture's alpha varies (else opaque)
    Uint32 frameFormat = SDL_PIXELFORMAT_RGB888;
};

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

std::uint32_t* row(SDL_Surface* s, int y) {
    return reinterpret_cast<std::uint32_t*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

struct Drawn {
    long differing = 0;  // pixels differing at all
    int largest = 0;     // levels, in the worst channel
    long changed = 0;    // pixels SDL's copy changed (so that the case draws something)
};

Drawn drawBothWays(const TurnedCopyCase& c) {
    std::mt19937 random(std::uint32_t(c.width * 7919 + c.height));
    Surface sdlFrame(SDL_CreateRGBSurfaceWithFormat(0, kFrame, kFrame, 32, c.frameFormat));
    Surface ownFrame(SDL_CreateRGBSurfaceWithFormat(0, kFrame, kFrame, 32, c.frameFormat));
    Surface background(SDL_CreateRGBSurfaceWithFormat(0, kFrame, kFrame, 32, c.frameFormat));
    for (int y = 0; y < kFrame; ++y)
        for (int x = 0; x < kFrame; ++x) row(background.get(), y)[x] = random() | 0xFF000000u;
    SDL_BlitSurface(background.get(), nullptr, sdlFrame.get(), nullptr);
    SDL_BlitSurface(background.get(), nullptr, ownFrame.get(), nullptr);

    // The picture in the pixel layout pictures are loaded in (R, G, B, A in memory).
    std::vector<std::uint32_t> pixels(std::size_t(c.width) * std::size_t(c.height));
    for (auto& p : pixels) {
        p = random();
        if (!c.translucent) p |= 0xFF000000u;
    }
    Surface picture(SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), c.width, c.height, 32,
                                                       c.width * 4, SDL_PIXELFORMAT_RGBA32));

    auto draw = [&](SDL_Surface* frame, auto&& how) {
        SDL_Renderer* r = SDL_CreateSoftwareRenderer(frame);
        how(r);
        SDL_RenderFlush(r);
        SDL_DestroyRenderer(r);
    };
    draw(sdlFrame.get(), [&](SDL_Renderer* r) {
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, picture.get());
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        SDL_SetTextureColorMod(t, c.mod.r, c.mod.g, c.mod.b);
        SDL_SetTextureAlphaMod(t, c.mod.a);
        SDL_FRect to{c.x, c.y, float(c.width), float(c.height)};
        SDL_RenderCopyExF(r, t, nullptr, &to, c.degrees, nullptr, SDL_FLIP_NONE);
    });
    draw(ownFrame.get(), [&](SDL_Renderer* r) {
        TurnedCopy::Box box = TurnedCopy::boxOf(c.width, c.height, c.degrees);
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                           box.width, box.height);
        void* out = nullptr;
        int pitch = 0;
        SDL_LockTexture(t, nullptr, &out, &pitch);
        auto* turned = static_cast<std::uint32_t*>(out);
        // Every pixel is written: what was there before must not show.
        std::fill(turned, turned + std::ptrdiff_t(pitch / 4) * box.height, 0xA5A5A5A5u);
        TurnedCopy::turn({pixels.data(), c.width, c.height, c.width}, c.degrees, turned, pitch / 4);
        SDL_UnlockTexture(t);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, c.mod.r, c.mod.g, c.mod.b);
        SDL_SetTextureAlphaMod(t, c.mod.a);
        SDL_Rect to{int(c.x) + box.x, int(c.y) + box.y, box.width, box.height};
        SDL_RenderCopy(r, t, nullptr, &to);
    });

    Drawn d;
    for (int y = 0; y < kFrame; ++y)
        for (int x = 0; x < kFrame; ++x) {
            std::uint32_t a = row(sdlFrame.get(), y)[x], b = row(ownFrame.get(), y)[x];
            int worst = 0;
            for (int shift = 0; shift < 24; shift += 8)
                worst =
                    std::max(worst, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
            d.largest = std::max(d.largest, worst);
            d.differing += worst > 0 ? 1 : 0;
            d.changed += a != row(background.get(), y)[x] ? 1 : 0;
        }
    return d;
}

class TurnedCopyAgainstSdl : public ::testing::TestWithParam<TurnedCopyCase> {};

TEST_P(TurnedCopyAgainstSdl, DrawsWhatSdlDraws) {
    const TurnedCopyCase& c = GetParam();
    ASSERT_TRUE(TurnedCopy::handles(c.degrees)) << c.name;
    Drawn d = drawBothWays(c);
    EXPECT_GT(d.changed, 0) << c.name << ": nothing drawn";
    EXPECT_LE(d.largest, kTolerance) << c.name << ": " << d.differing << " pixels differ";
    RecordProperty("differing", int(d.differing));
}

const SDL_Color kTint{200, 120, 40, 255};
const SDL_Color kHalf{255, 255, 255, 128};
const SDL_Color kTintedHalf{90, 210, 255, 77};

INSTANTIATE_TEST_SUITE_P(
    AnglesSizesPlacesAndTints, TurnedCopyAgainstSdl,
    ::testing::Values(
        // The swaying sprites' sizes and angles.
        TurnedCopyCase{"Willow", 120, 300, 33.14, 40.15, 60.9},
        TurnedCopyCase{"Leaves", 100, 250, -3.0, 150, 90.2},
        TurnedCopyCase{"Boat", 160, 120, -2.4, 120.1, 150.1},
        TurnedCopyCase{"Bird", 40, 30, -56.8224, 300.3, 20.6},
        TurnedCopyCase{"Button", 50, 110, 30, 200.9, 250.1},
        // Odd sizes (a half-pixel centre), large and negative turns, tiny pictures.
        TurnedCopyCase{"OddWidth", 21, 30, 30, 100, 100},
        TurnedCopyCase{"OddBoth", 41, 33, 135, 100, 100},
        TurnedCopyCase{"BackOver", 41, 33, -135.5, 100, 100},
        TurnedCopyCase{"PastHalf", 20, 30, 200, 100, 100},
        TurnedCopyCase{"PastWhole", 40, 30, 360.5, 100, 100},
        TurnedCopyCase{"BackPastWhole", 40, 30, -370.5, 100, 100},
        TurnedCopyCase{"NearQuarter", 40, 30, 89.9, 100, 100},
        TurnedCopyCase{"Slight", 72, 97, -0.2, 90.7, 107.3},
        TurnedCopyCase{"ThreeByThree", 3, 3, 30, 100, 100},
        TurnedCopyCase{"Thin", 3, 90, 17, 100, 100},
        // Placed partly outside the frame, and at negative fractions (cut toward zero).
        TurnedCopyCase{"LeftOut", 120, 300, 34.07, -101.85, 206.9},
        TurnedCopyCase{"AboveOut", 40, 30, -56.8, -10.7, -5.5},
        TurnedCopyCase{"RightOut", 160, 120, 12, 380.99, 100},
        // Tints, translucent pictures, a frame with an alpha channel.
        TurnedCopyCase{"Tinted", 40, 30, 30, 100, 100, kTint},
        TurnedCopyCase{"HalfSeen", 60, 45, -20, 100, 100, kHalf, true},
        TurnedCopyCase{"TintedHalfSeen", 60, 45, 75, 100.5, 100.5, kTintedHalf, true},
        TurnedCopyCase{"Translucent", 90, 70, 10, 100, 100, {255, 255, 255, 255}, true},
        TurnedCopyCase{"AlphaFrame", 90, 70, -25, 100, 100, kTintedHalf, true,
                       SDL_PIXELFORMAT_ARGB8888}),
    [](const auto& info) { return info.param.name; });

TEST(TurnedCopy, LeavesQuarterTurnsAndTheirNeighbourhoodToSdl) {
    struct Angle {
        double degrees;
        bool handled;
    };
    for (Angle a : {Angle{90, false},
                    {-180, false},
                    {0, false},
                    {270.04, false},
                    {-89.97, false},
                    {0.01, false},
                    {0.06, true},
                    {-30, true},
                    {89.9, true},
                    {std::nan(""), false},
                    {INFINITY, false}})
        EXPECT_EQ(TurnedCopy::handles(a.degrees), a.handled) << a.degrees;
}

// The parts copied: each band of rows as wide as its rows' spans, from its first row with a
// span to its last; a band without any gives none.
TEST(TurnedCopy, CopiesBandsAsWideAsTheirSpans) {
    using Span = TurnedCopy::Span;
    std::vector<Span> spans = {{}, {5, 7}, {3, 6}, {4, 9}, {}, {}, {}, {}, {2, 2}};
    std::vector<TurnedCopy::Box> parts(3);
    ASSERT_EQ(TurnedCopy::bands(spans.data(), int(spans.size()), 4, parts.data()), 2);
    auto same = [](const TurnedCopy::Box& a, const TurnedCopy::Box& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    };
    EXPECT_TRUE(same(parts[0], {3, 1, 7, 3})) << "rows 1-3, columns 3-9";
    EXPECT_TRUE(same(parts[1], {2, 8, 1, 1})) << "row 8 alone; rows 4-7 have nothing";
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
