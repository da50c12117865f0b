/*
 * Checks the rectangles that WindowPixels computes against the pixels SDL really paints. For each
 * window size the test draws white shapes on black through a 1024x768 logical surface, reads the
 * window back, and compares the box around the lit pixels with the computed one. It also takes a
 * window rectangle to surface coordinates and back. One platform, renderer and texture serve all
 * the sizes, so each round sets the window size and the logical size before it asks for new
 * placements.
 */
#if PRIMER_HAVE_DESKTOP

#include "platform/desktop/WindowPixels.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/desktop/DesktopTestKit.h"

using namespace desktoptest;

namespace {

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
    // SDL may still hold draw calls in a batch; without the flush the surface could lack them.
    SDL_RenderFlush(renderer);
    SDL_Surface* s = SDL_GetWindowSurface(window);
    // Inverted bounds: the first lit pixel sets all four, and x1 still at -1 means that nothing
    // was lit.
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (pixel(s, x, y) != kBlack)
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                y1 = std::max(y1, y);
    // Both ends are inclusive, hence the + 1: lit columns 10 to 12 are 3 wide.
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// What the placement says is what SDL's software renderer draws: the surface's area, a
// copy at fractional coordinates, and a clip, in windows of many shapes and scales.
TEST(WindowPixels, PlacesCopiesAndClipsWhereSdlDrawsThem) {
    std::string error;
    auto p = desktop::DesktopPlatform::create(offscreenOptions(PRIMER_TEST_ASSETS), error);
    ASSERT_TRUE(p) << error;
    SDL_Renderer* r = p->renderer().handle().get();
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
    // A placement can round to no pixels: 2.2 units at 418/1024 cover about 0.9 of one. litArea
    // then reports all zeros, so the position is dropped here too.
    auto drawn = [](SDL_Rect r) { return r.w > 0 && r.h > 0 ? r : SDL_Rect{0, 0, 0, 0}; };
    const std::pair<int, int> windows[] = {{988, 741},  {1920, 1080}, {1366, 768},
                                           {799, 595},  {418, 1437},  {2177, 1513},
                                           {1024, 768}, {1303, 1307}, {555, 459}};
    for (auto [w, h] : windows) {
        SDL_SetWindowSize(p->window(), w, h);
        SDL_RenderSetLogicalSize(r, 1024, 768);
        auto pixels = desktop::WindowPixels::of(r);
        // The smaller ratio is the scale. It is exactly 1 for 1024x768 and also for 1366x768,
        // which only gains side bars of 171 pixels.
        EXPECT_EQ(pixels.scaled(), std::min(w / 1024.0, h / 768.0) != 1) << w << "x" << h;
        EXPECT_EQ(edges(draw(nullptr, {0, 0, 1024, 768})), edges(pixels.area)) << w << "x" << h;
        const SDL_FRect copies[] = {
            {10.1f, 10.5f, 100.3f, 50.7f}, {333.3f, 0.2f, 690.7f, 767.8f}, {0, 0, 2.2f, 3.7f}};
        for (const SDL_FRect& c : copies)
            EXPECT_EQ(edges(draw(nullptr, c)), edges(drawn(pixels.place(c.x, c.y, c.w, c.h))))
                << w << "x" << h << " copy at " << c.x << "," << c.y;
        // The last clip ends at 674 + 196 = 870, below the 768 of the surface, so the expected box
        // is cut to the area first.
        const SDL_Rect clips[] = {{4, 33, 220, 183}, {773, 100, 63, 142}, {373, 674, 297, 196}};
        for (const SDL_Rect& c : clips)
            EXPECT_EQ(edges(draw(&c, {0, 0, 1024, 768})),
                      edges(intersection(pixels.area, pixels.place(float(c.x), float(c.y),
                                                                   float(c.w), float(c.h)))))
                << w << "x" << h << " clip " << c.x << "," << c.y;
        // Whole window pixels become fractional surface coordinates when scaled, yet placing them
        // must give back exactly this rectangle.
        const SDL_Rect back{pixels.area.x + 17, pixels.area.y + 3, 91, 250};
        SDL_FRect at = pixels.surfaceRectAt(back);
        EXPECT_EQ(edges(pixels.place(at.x, at.y, at.w, at.h)), edges(back)) << w << "x" << h;
    }
    SDL_DestroyTexture(t);
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
