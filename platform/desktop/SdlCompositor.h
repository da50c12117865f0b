#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/desktop/FrameStretch.h"

namespace desktop {

// The desktop renderer's frame and its way to the window. Every frame is drawn at the
// surface's own size into one target texture (the frame), which keeps its pixels from one
// frame to the next, so the frame's pixels are the same in a window of any size: those an
// unscaled window shows. (An unscaled window on SDL's software renderer keeps its own pixels
// as well, and is then the frame itself.) The frame is then presented: copied to an unscaled
// window as it is;
// stretched to a scaled one (its aspect kept, black bars beside it) by FrameStretch on SDL's
// software renderer, by the GL renderer's own smooth sampling on a GL one. A frame drawn
// again only in regions is presented by copying those alone (in a scaled window, the window
// pixels their frame pixels go into, which FrameStretch gives exactly as the whole frame
// stretched has them); the whole frame is presented after invalidate() (an exposed window),
// in a window of a new size, and in every frame on a GL renderer, whose window keeps nothing
// between frames.
//
// On the software renderer the stretch is written straight into the window's own pixels
// (SDL_GetWindowSurface, the renderer's target there) once the renderer has drawn all it
// holds; the renderer's logical size (the surface's, which maps the mouse back) stays as set.
// A scaled window presented in parts then sends the screen those rectangles alone (show()),
// where a whole-window update would have the X server copy every pixel of it each frame.
class SdlCompositor {
  public:
    SdlCompositor(SDL_Renderer* renderer, bool software)
        : renderer_(renderer), software_(software) {}
    SdlCompositor(const SdlCompositor&) = delete;
    SdlCompositor& operator=(const SdlCompositor&) = delete;

    // Makes the frame, `width` x `height`, the renderer's target for the frame that begins, in
    // a window of `outputWidth` x `outputHeight` pixels; false where no frame can be had, and
    // the frame is then drawn straight into the window.
    [[nodiscard]] bool begin(int width, int height, int outputWidth, int outputHeight);
    // Whether the frame is being drawn now (between begin and present).
    bool drawing() const { return drawing_; }
    // Whether the frame holds the pixels of the last frame drawn, so that the next one may be
    // drawn in regions alone.
    bool keepsFrame() const { return kept_; }
    // The window is to be given the whole frame at the next present (it was exposed).
    void invalidate() { whole_ = true; }
    // Ends drawing into the frame and copies it to the window: `regions` (top-left frame
    // pixels) were drawn again, or, if none, the whole frame was. Returns how many rectangles
    // were copied alone (0: the whole frame).
    int present(const std::vector<SDL_Rect>& regions);
    // Shows the window what the renderer holds for it: where present() stretched only some
    // rectangles into a scaled window, those alone go to the screen, else the whole window.
    void show();

    // The pixels the frame holds now (ARGB8888, rows packed), read without drawing; false
    // where there is no frame. Not while drawing().
    [[nodiscard]] bool readFrame(std::vector<std::uint32_t>& out);

  private:
    // present() for a scaled window on the software renderer, while the frame is still the
    // target: the stretch goes straight into the window's pixels. -1 (nothing shown) where
    // those cannot be had in the frame's format.
    int presentStretched(const std::vector<SDL_Rect>& regions, bool whole);
    // Paints the window black outside `picture` (the stretched frame's place).
    static void paintBars(SDL_Surface* shown, const SDL_Rect& picture);
    bool unscaled() const { return outputWidth_ == width_ && outputHeight_ == height_; }

    SDL_Renderer* renderer_;
    bool software_;
    std::shared_ptr<SDL_Texture> frame_;
    int width_ = 0, height_ = 0;
    Uint32 format_ = 0;
    int outputWidth_ = 0, outputHeight_ = 0;
    bool drawing_ = false;
    bool direct_ = false;  // the frame is the window's own pixels (software, unscaled)
    bool kept_ = false;    // frame_ holds the last frame drawn
    bool whole_ = true;    // the window needs the whole frame at the next present
    // A scaled window on the software renderer: the frame stretched to the window's size.
    std::optional<FrameStretch> stretch_;
    std::vector<FrameStretch::Rect> rects_;  // this present's window rectangles
    std::vector<SDL_Rect> shownRects_;       // those in window pixels, for show(); empty: all
    std::vector<std::uint32_t> sources_;     // frame pixels read back for the stretch
};

}  // namespace desktop
