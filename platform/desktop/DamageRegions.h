#pragma once

#include <SDL.h>

#include <vector>

#include "engine/services/DrawList.h"

namespace desktop {

// Where a new frame may show other pixels than the last one shown, in surface pixels: the
// compositor's frame (see SdlPainter) keeps its pixels, so the frame is drawn again only
// inside those rectangles. Two lists of the same shape (the same kinds of call in the same
// order, the same clips) differ only where a quad or a fill differs at the same place in
// the list; there both the old one's and the new one's pixels are damaged, within the clip
// they are drawn in. Anything else (another shape, too many rectangles, or rectangles that
// cover much of the surface) asks for the whole frame.
//
// Rectangles are in whole pixels, origin at the surface's top left, y down.
class DamageRegions {
  public:
    // More rectangles than this after merging: the whole frame (each one plays the list).
    static constexpr int kMostRegions = 8;
    // Rectangles over more than this share of the surface: the whole frame costs no more.
    static constexpr double kMostShare = 0.5;
    // Pixels added around a quad's box on every side: SDL rounds a copy's edges to whole
    // pixels and builds a turned copy a pixel or so larger than its corners.
    static constexpr int kPad = 2;

    // The pixels a quad may touch on a surface `surfaceHeight` tall (padded, not clipped to
    // the surface; the whole float range where its transform is not finite).
    static SDL_Rect footprint(const engine::DrawQuad& quad, float surfaceHeight, int pad = kPad);
    // Whether SDL draws the quad's pixels inside a clip exactly as it draws them without
    // one: an upright copy, neither mirrored nor stretched (SDL puts its corner on a whole
    // pixel wherever it lies). A turned or stretched copy that a clip cuts may land a little
    // differently, so a region that cuts one grows to hold it whole.
    static bool clipsExactly(const engine::DrawQuad& quad);
    // The pixels a clip rectangle (surface coordinates, y up) lets through: each edge on the
    // nearest pixel boundary.
    static SDL_Rect clipPixels(const engine::Rect& rect, float surfaceHeight);
    // The part of `a` inside `b`; zero wide or high where they do not meet.
    static SDL_Rect intersection(const SDL_Rect& a, const SDL_Rect& b);

    // Finds the rectangles where `next` may draw differently from `last` on a surface of
    // `width` x `height` pixels; false when the whole frame is to be drawn. An empty result
    // with true means the frames draw the same picture.
    [[nodiscard]] bool between(const engine::DrawList& last, const engine::DrawList& next,
                               int width, int height);
    const std::vector<SDL_Rect>& regions() const { return regions_; }

  private:
    void add(SDL_Rect r);
    void merge();
    // Grows each region that cuts a quad which does not clip exactly until it holds it;
    // false if that does not settle.
    bool holdWhole();

    SDL_Rect surface_{};
    std::vector<SDL_Rect> regions_;
    std::vector<SDL_Rect> clips_;  // the clip in effect at each nesting level
    std::vector<SDL_Rect> whole_;  // where the new frame's inexactly clipped quads show
};

}  // namespace desktop
