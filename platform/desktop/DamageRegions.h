#pragma once

#include <SDL.h>

#include <vector>

#include "engine/services/DrawList.h"

namespace desktop {

// Where a new frame may show other pixels than the last one shown, for a window that keeps
// its pixels between frames (SDL's software renderer): the frame is then drawn again only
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
    // The same in a scaled window, where SDL's rounding to whole window pixels adds a
    // window pixel or two at each edge of a copy and of a region.
    static constexpr int kScaledPad = 4;

    // The pixels a quad may touch on a surface `surfaceHeight` tall (padded, not clipped to
    // the surface; the whole float range where its transform is not finite).
    static SDL_Rect footprint(const engine::DrawQuad& quad, float surfaceHeight, int pad = kPad);
    // Whether SDL draws the quad's pixels inside a clip exactly as it draws them without
    // one: an upright copy, neither mirrored nor stretched (SDL puts its corner on a whole
    // pixel wherever it lies). A turned or stretched copy that a clip cuts may land a little
    // differently, so a region that cuts one grows to hold it whole.
    static bool clipsExactly(const engine::DrawQuad& quad);
    // A scaled window (SDL's software renderer, by more than half): an upright copy, neither
    // mirrored nor turned, is drawn from a picture scaled to its size (see SdlPainter), which
    // a clip cuts exactly at any size and place; a filled rectangle gets the margin of a
    // quad, as a window pixel may then be less than a surface pixel; both are padded by
    // kScaledPad. SDL's turned copy in a scaled window leaves faint pixels well past its
    // corners: a frame where a turned, mirrored or skewed quad changes is drawn whole there,
    // and one that stays must lie far from every rectangle (a quarter of its width and
    // height beyond its corners), or the frame is drawn whole. Off by default.
    void setScaledWindow(bool on) { scaledWindow_ = on; }
    bool cutsExactly(const engine::DrawQuad& quad) const;
    // The pixels a clip rectangle (surface coordinates, y up) lets through: each edge on the
    // nearest pixel boundary.
    static SDL_Rect clipPixels(const engine::Rect& rect, float surfaceHeight);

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
    bool scaledWindow_ = false;
    std::vector<SDL_Rect> regions_;
    std::vector<SDL_Rect> clips_;  // the clip in effect at each nesting level
    std::vector<SDL_Rect> whole_;  // where the new frame's inexactly clipped quads show
    std::vector<SDL_Rect> apart_;  // scaled window: where unchanged turned copies may reach
};

}  // namespace desktop
