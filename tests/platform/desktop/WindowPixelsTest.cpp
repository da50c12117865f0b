/*
 * Compares what desktop::WindowPixels predicts with the pixels SDL's renderer leaves in an
 * offscreen window. The first test lights white shapes on black and compares their bounding box
 * with the predicted rectangle. The second draws noise directly and again through an intermediate
 * texture of the predicted size, then compares the two window images pixel by pixel. Both set the
 * window size and then the logical size before asking for a placement, because the scale and the
 * bars follow from the two together.
 */
#if PRIMER_HAVE_DESKTOP

#include "platform/desktop/WindowPixels.h"

#include <gtest/gtest.h>

#include <array>
#include <random>

#include "tests/platform/desktop/DesktopTestKit.h"

using namespace desktoptest;

namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// x, y, width, height: comparable and printable.
std::array<int, 4> edges(const SDL_Rect& r) {
    return {r.x, r.y, r.w, r.h};
}

SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{0, 0, 0, 0};
    SDL_IntersectRect(&a, &b, &out);
    return out;
}

// The pixels of the window that are not black, as one rectangle.
SDL_Rect litArea(SDL_Window* window, SDL_Renderer* renderer) {
    // SDL may still hold draw calls in a queue, and the surface read next would lack them.
    SDL_RenderFlush(renderer);
    SDL_Surface* s = SDL_GetWindowSurface(window);
    // The box starts inside out, so the first lit pixel sets all four edges, and x1 stays -1 when
    // nothing is lit.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (pixel(s, x, y) != kBlack)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                y1 = std::max(y1, y);
    // x1 and y1 are the last lit column and row, hence the + 1: columns 10 to 109 make a width of
    // 100.
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// What the placement says is what SDL's software renderer draws: the surface's area, a
// copy at fractional coordinates, and a clip, in windows of many shapes and scales.
TEST(WindowPixels, PlacesCopiesAndClipsWhereSdlDrawsThem) {
    std::string error;
    auto p = desktop::DesktopPlatform::create(offscreenOptions(PRIMER_TEST_ASSETS), error);
    ASSERT_TRUE(p) << error;
    SDL_Renderer* r = p->renderer().handle().get();
    // Plain white stays white under linear scaling, so the picture's edges are not blurred into
    // its inside and the lit box is the copy's whole extent.
    SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(white, nullptr, 0xFFFFFFFF);
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, white);
    SDL_FreeSurface(white);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    // A copy of the picture, or where a clip is given a white fill of the whole surface.
    auto draw = [&](const SDL_Rect* clip, const SDL_FRect& at) {
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_RenderSetClipRect(r, clip);
        SDL_SetRenderDrawColor(r, 255, 255, 255, 255);
        if (clip)
            SDL_RenderFillRectF(r, &at);
        else
            SDL_RenderCopyF(r, t, nullptr, &at);
        return litArea(p->window(), r);
    };
    // litArea reports all zeros when nothing is lit, so a placement without width or height is
    // brought to the same form. The 2.2 wide copy can get there: at 418 / 1024 it covers less than
    // one pixel.
    auto drawn = [](SDL_Rect r) { return r.w > 0 && r.h > 0 ? r : SDL_Rect{0, 0, 0, 0}; };
    // The shapes cover no bars (988x741 is exactly 4:3), bars at the sides (1920x1080), bars above
    // and below (418x1437) and a scale of exactly 1 (1024x768), the one size where scaled() must
    // be false.
    const std::pair<int, int> windows[] = {{988, 741},  {1920, 1080}, {1366, 768},
                                           {799, 595},  {418, 1437},  {2177, 1513},
                                           {1024, 768}, {1303, 1307}, {555, 459}};
    for (auto [w, h] : windows) {
        SDL_SetWindowSize(p->window(), w, h);
        SDL_RenderSetLogicalSize(r, 1024, 768);
        auto pixels = desktop::WindowPixels::of(r);
        EXPECT_EQ(pixels.scaled(), std::min(w / 1024.0, h / 768.0) != 1) << w << "x" << h;
        EXPECT_EQ(edges(draw(nullptr, {0, 0, 1024, 768})), edges(pixels.area)) << w << "x" << h;
        const SDL_FRect copies[] = {
            {10.1f, 10.5f, 100.3f, 50.7f}, {333.3f, 0.2f, 690.7f, 767.8f}, {0, 0, 2.2f, 3.7f}};
        for (const SDL_FRect& c : copies)
            EXPECT_EQ(edges(draw(nullptr, c)), edges(drawn(pixels.place(c.x, c.y, c.w, c.h))))
                << w << "x" << h << " copy at " << c.x << "," << c.y;
        // The last clip reaches down to 674 + 196 = 870, past the surface's 768 rows, so the
        // expected box is the placed clip cut to the area.
        const SDL_Rect clips[] = {{4, 33, 220, 183}, {773, 100, 63, 142}, {373, 674, 297, 196}};
        for (const SDL_Rect& c : clips)
            EXPECT_EQ(edges(draw(&c, {0, 0, 1024, 768})),
                      edges(intersection(pixels.area, pixels.place(float(c.x), float(c.y),
                                                                   float(c.w), float(c.h)))))
                << w << "x" << h << " clip " << c.x << "," << c.y;
        // The way back: a rectangle in window pixels, turned into surface coordinates and placed
        // again, must return unchanged. It fits the smallest area too, about 418x313 in the 418
        // wide window.
        const SDL_Rect back{pixels.area.x + 17, pixels.area.y + 3, 91, 250};
        SDL_FRect at = pixels.surfaceRectAt(back);
        EXPECT_EQ(edges(pixels.place(at.x, at.y, at.w, at.h)), edges(back)) << w << "x" << h;
    }
    SDL_DestroyTexture(t);
}

// A picture of noise copied anywhere, cut by clips and by the surface's and the window's
// edges: where the placement says what SDL stretches, that stretch copied unscaled gives the
// window SDL's own pixels, in a window without bars and in windows with bars at the sides
// and above and below.
TEST(WindowPixels, KnowsWhatSdlStretchesForACutCopy) {
    std::string error;
    auto p = desktop::DesktopPlatform::create(offscreenOptions(PRIMER_TEST_ASSETS), error);
    ASSERT_TRUE(p) << error;
    SDL_Renderer* r = p->renderer().handle().get();
    std::mt19937 random(11);
    SDL_Surface* noise = SDL_CreateRGBSurfaceWithFormat(0, 90, 70, 32, SDL_PIXELFORMAT_ARGB8888);
    // With noise, a shift or a different filter weight shows up in the comparison, which a flat
    // colour would hide. Alpha is forced to full.
    for (int y = 0; y < noise->h; ++y)
        for (int x = 0; x < noise->w; ++x)
            static_cast<Uint32*>(noise->pixels)[y * noise->pitch / 4 + x] = random() | 0xFF000000u;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, noise);
    SDL_FreeSurface(noise);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    // Returns a converted copy rather than the window's own surface, so the first drawing's pixels
    // survive the second drawing.
    auto window = [&] {
        SDL_RenderFlush(r);
        return SurfacePtr(SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(p->window()),
                                                   SDL_PIXELFORMAT_ARGB8888, 0),
                          SDL_FreeSurface);
    };
    auto clear = [&] {
        SDL_RenderSetClipRect(r, nullptr);
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
    };
    // The ranges let copies start left of and above the surface and run past its right and bottom
    // edges.
    std::uniform_real_distribution<float> x(-80, 1000), y(-80, 740), size(5, 300);
    for (auto [w, h] : {std::pair{988, 741}, std::pair{1920, 1080}, std::pair{800, 900}}) {
        SDL_SetWindowSize(p->window(), w, h);
        SDL_RenderSetLogicalSize(r, 1024, 768);
        auto pixels = desktop::WindowPixels::of(r);
        int cut = 0;
        for (int i = 0; i < 60; ++i) {
            SDL_Rect source{int(random() % 20), int(random() % 20), 0, 0};
            // Keeps the source inside the 90x70 picture: x + w is at most 10 + 79 = 89, and y + h
            // at most 10 + 59 = 69.
            source.w = 10 + int(random() % unsigned(80 - source.x));
            source.h = 10 + int(random() % unsigned(60 - source.y));
            SDL_FRect dst{x(random), y(random), size(random), size(random)};
            SDL_Rect clip{int(random() % 500), int(random() % 400), 100 + int(random() % 500),
                          100 + int(random() % 400)};
            bool clipped = i % 2 == 1;
            SDL_Rect at = pixels.place(dst.x, dst.y, dst.w, dst.h), clipAt, from, onto;
            if (clipped)
                clipAt = pixels.place(float(clip.x), float(clip.y), float(clip.w), float(clip.h));
            // Where stretched() gives no answer there is nothing to compare, so the copy is
            // skipped; the count after the loop keeps this from emptying the test.
            if (at.w <= 0 || at.h <= 0 ||
                !pixels.stretched(at, source, clipped ? &clipAt : nullptr, from, onto))
                continue;
            // Counts copies that were really cut: by a clip, when onto differs from at, or by
            // reaching outside the area. At 1920x1080 the area starts at column 240 with scale
            // 1.40625, so a copy at x -80 begins near column 127 and counts.
            cut += edges(onto) != edges(at) || !SDL_HasIntersection(&at, &pixels.area) ||
                   at.x < pixels.area.x || at.y < pixels.area.y ||
                   at.x + at.w > pixels.area.x + pixels.area.w ||
                   at.y + at.h > pixels.area.y + pixels.area.h;
            clear();
            SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
            SDL_RenderCopyF(r, t, &source, &dst);
            SurfacePtr bySdl = window();

            clear();
            // The texture has exactly the size of onto, so filling it from the source part is the
            // only scaling step.
            SDL_Texture* scaled = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888,
                                                    SDL_TEXTUREACCESS_TARGET, onto.w, onto.h);
            ASSERT_NE(scaled, nullptr) << SDL_GetError();
            SDL_SetRenderTarget(r, scaled);
            SDL_RenderCopy(r, t, &from, nullptr);
            SDL_SetRenderTarget(r, nullptr);
            // clear() removed the clip, so it is set again and both drawings are cut alike.
            SDL_RenderSetClipRect(r, clipped ? &clip : nullptr);
            // The renderer still scales by the logical size, so onto is expressed in surface
            // coordinates that land on those same window pixels.
            SDL_FRect placed = pixels.surfaceRectAt(onto);
            SDL_RenderCopyF(r, scaled, nullptr, &placed);
            SDL_DestroyTexture(scaled);
            SurfacePtr byPlacement = window();
            long differ = 0;
            for (int py = 0; py < bySdl->h; ++py)
                for (int px = 0; px < bySdl->w; ++px)
                    differ += pixel(bySdl.get(), px, py) != pixel(byPlacement.get(), px, py);
            // No tolerance here: a single differing pixel fails the copy.
            EXPECT_EQ(differ, 0) << w << "x" << h << " copy " << i << " at " << dst.x << ","
                                 << dst.y << " " << dst.w << "x" << dst.h
                                 << (clipped ? " clipped" : "");
        }
        // Checked for each window size, out of 60 tries. Without it, a stretched() that refused
        // each cut copy would pass unnoticed.
        EXPECT_GE(cut, 10) << w << "x" << h << ": copies cut and still known";
    }
    SDL_DestroyTexture(t);
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
