#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "engine/services/Renderer.h"
#include "platform/desktop/ScaledTextureCache.h"
#include "platform/desktop/TurnedCopy.h"
#include "platform/desktop/WindowPixels.h"

namespace desktop {

class SdlTexture;

// Draws one frame's calls with an SDL renderer (SdlRenderer decides which frames). Quads arrive in
// GL coordinates (origin bottom left) and are turned into SDL's top-left ones here. A quad that
// keeps right angles is one rectangle copy (turned and mirrored as needed); only a skewed one is
// drawn as a mesh, which the software renderer does several times slower.
//
// Fast paths (on unless turned off, which draws every frame the plain way for comparison):
// an opaque texture at full opacity is copied without blending; a frame whose first quad
// is opaque and covers the surface is not cleared first (the bars of a scaled window are
// painted when the window's size changes on the software renderer, whose window keeps its
// pixels, and in every frame with bars on a GL one). On the software renderer a turned copy
// at its own size in an unscaled frame is turned here (TurnedCopy, the pixels SDL's turned
// copy makes, within two levels) into a scratch texture kept from frame to frame, which is
// then copied blended: SDL would build and free several surfaces for every turned copy in
// every frame. Other turned copies (mirrored, scaled, a quarter turn, a scaled window, a GL
// renderer) stay SDL's; as a mesh SDL's software renderer samples the nearest pixel, which
// changes the picture. In a scaled window the software renderer copies a plain copy from a
// picture scaled once to its drawn size (ScaledTextureCache), made of what SDL's own stretch
// would use (WindowPixels::stretched, which knows it for a copy cut by a clip, by the
// surface's edge or by the window's), so the pixels are SDL's; a copy cut both by the
// window's edge and otherwise is left to SDL. A frame may be drawn in regions (beginRegion):
// each replays the frame's calls, drawing only the quads that reach it, a quad wholly inside
// it under the frame's own clips alone. In a scaled window a plain copy that a region cuts is
// copied from its scaled picture, which the region then cuts as it would cut the whole
// frame's; where that picture cannot be had the regions drew inexactly (regionsInexact) and
// the caller draws the frame whole instead (beginWhole).
class SdlPainter : public engine::Renderer {
  public:
    struct Counts {
        int copies = 0;      // plain rectangle copies
        int turned = 0;      // copies with an angle or a mirror
        int turnedHere = 0;  // of those, turned by TurnedCopy
        int meshes = 0;      // skewed quads
        int fills = 0;
        int skipped = 0;       // no SDL texture, zero area, or clipped to nothing
        int opaque = 0;        // copies without blending
        int prescaled = 0;     // copies drawn from a picture scaled in an earlier frame
        int regions = 0;       // rectangles drawn alone (0: the whole frame was drawn)
        int outside = 0;       // quads that missed the region being drawn
        bool cleared = false;  // the frame (or a region of it) began with a clear
    };

    explicit SdlPainter(std::shared_ptr<SDL_Renderer> renderer);

    void setFastPaths(bool on) { fast_ = on; }
    bool fastPaths() const { return fast_; }
    // The window's pixels are to be painted whole at the next frame (it was exposed).
    void invalidate() { barsPainted_ = false; }

    void beginFrame(engine::Size surface) override;
    // The calls that follow, up to the next beginRegion or endFrame, draw only inside
    // `region` (top-left pixels of an unscaled window): a frame drawn again where it changed
    // plays its calls once per region, each as a whole frame would begin.
    void beginRegion(const SDL_Rect& region);
    // After regions that drew inexactly: the calls that follow draw the whole frame.
    void beginWhole();
    bool regionsInexact() const { return regionsInexact_; }
    // Whether regions can be drawn in this window: unscaled, or scaled on the software
    // renderer by more than half (the damaged rectangles' margins stay a window pixel wide).
    bool regionsExact() const;
    void drawQuad(const engine::DrawQuad& quad) override;
    void fillRect(const engine::Rect& rect, engine::Color3B color, std::uint8_t opacity) override;
    void pushClip(const engine::Rect& rect) override;
    void popClip() override;
    // Keeps the pixels if asked, then shows the frame.
    void endFrame() override;

    // Whether the window's drawing size differs from the one the last frame was drawn at.
    bool outputSizeChanged() const;
    // Whether the window shows the surface pixel for pixel (as of the last beginFrame).
    bool unscaled() const;
    // SDL's software renderer: the window keeps its pixels from frame to frame.
    bool software() const { return software_; }
    // The pixels of the next frame that ends are kept (ARGB8888, the surface's size even
    // where the window is scaled), read before it is shown.
    void captureNextFrame() { captureRequested_ = true; }
    bool captureRequested() const { return captureRequested_; }
    SDL_Surface* capturedFrame() const { return captured_.get(); }

    const Counts& counts() const { return counts_; }
    const ScaledTextureCache& scaledTextures() const { return scaled_; }
    const std::shared_ptr<SDL_Renderer>& handle() const { return renderer_; }

  private:
    struct SurfaceDeleter {
        void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
    };
    // Draws a quad under the clip set now.
    void paint(const engine::DrawQuad& quad);
    // A turned copy's picture in a streaming texture, kept from frame to frame (grown as
    // needed, never shrunk). A frame drawn in regions draws a copy that reaches several of
    // them once in each; the picture turned for the first is used again for the others.
    struct Turned {
        std::shared_ptr<SDL_Texture> scratch;
        Uint32 format = 0;
        int width = 0, height = 0;  // the scratch's
        std::vector<TurnedCopy::Span> spans;
        TurnedCopy::Box box;
        // What it holds, if `current` (this frame's).
        bool current = false;
        SDL_Texture* from = nullptr;
        SDL_Rect source{};
        double angle = 0;
    };
    // Draws a turned copy with TurnedCopy when it can do it as SDL would; false leaves it
    // to SDL.
    bool turnHere(const SdlTexture& texture, const SDL_Rect& source, const SDL_FRect& dest,
                  double angle, int flip, const engine::DrawQuad& quad);
    // This frame's turned picture of `source` at `angle`, turned now if need be; null if
    // it cannot be made.
    const Turned* turned(const SdlTexture& texture, const SDL_Rect& source, double angle);
    // The texture's pixels, read back once and kept with it; null if they cannot be read.
    const std::vector<std::uint32_t>* pixelsOf(const SdlTexture& texture);
    bool clippedAway() const;
    // Clears the frame unless `first`, the frame's first drawing, makes it unnecessary.
    void settleClear(const engine::DrawQuad* first);
    void applyClip();
    // The picture to copy unscaled in place of `handle`'s `src` at `dst` (surface
    // coordinates), and where in window pixels; null where SDL is to stretch it.
    SDL_Texture* prescaled(const engine::Texture& texture, SDL_Texture* handle, const SDL_Rect& src,
                           const SDL_FRect& dst, SDL_Rect& at);
    SDL_Texture* prescaledAt(const engine::Texture& texture, SDL_Texture* handle,
                             const SDL_Rect& src, const SDL_Rect& placed, SDL_Rect& at);
    void beginCapture();
    void capture();

    std::shared_ptr<SDL_Renderer> renderer_;
    engine::Size surface_;
    std::vector<SDL_Rect> clips_;     // top-left coordinates, each within the one before
    std::vector<SDL_Rect> ownClips_;  // the frame's own clips alone, without the region
    bool inRegion_ = false;           // clips_.front() is the region being drawn
    bool regionCuts_ = false;         // the quad being painted is cut by the region's edge
    bool regionsInexact_ = false;     // a quad cut by a region was left to SDL's stretch
    bool captureRequested_ = false;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> captured_;
    std::shared_ptr<SDL_Texture> captureTarget_;  // the surface-sized frame being captured
    std::vector<Turned> turned_;                  // at most kKeptTurns
    std::size_t nextTurned_ = 0;
    std::vector<TurnedCopy::Box> parts_;  // the bands a turned copy is copied in // the one to
                                          // reuse when all are current
    Counts counts_;
    bool fast_ = true;
    bool software_ = false;      // SDL's software renderer: the window keeps its pixels
    bool clearPending_ = false;  // the frame has not drawn anything yet
    bool barsPainted_ = false;   // the window outside the surface is painted (software)
    int outputWidth_ = 0, outputHeight_ = 0;
    WindowPixels pixels_;  // where the surface lies in the window, for the frame being drawn
    ScaledTextureCache scaled_;
};

}  // namespace desktop
