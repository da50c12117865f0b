#pragma once

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/services/Renderer.h"
#include "platform/desktop/SdlCompositor.h"
#include "platform/desktop/TurnedCopy.h"

namespace desktop {

class SdlTexture;

// Draws one frame's calls with an SDL renderer (SdlRenderer decides which frames) into the
// frame of an SdlCompositor, which keeps it and presents it to the window.
//
// Quads arrive in GL coordinates (origin bottom left) and are turned into SDL's top-left ones
// here. A quad that keeps right angles is one rectangle copy (turned and mirrored as needed);
// only a skewed one is drawn as a mesh, which the software renderer does several times slower.
//
// Fast paths (on unless turned off, which draws every frame the plain way for comparison):
// an opaque texture at full opacity is copied without blending; a frame whose first quad
// is opaque and covers the surface is not cleared first. On the software renderer a turned
// copy at its own size is turned here (TurnedCopy, the pixels SDL's turned copy makes, within
// two levels) into a scratch texture kept from frame to frame, which is then copied blended:
// SDL would build and free several surfaces for every turned copy in every frame. Other
// turned copies (mirrored, scaled, a quarter turn, a GL renderer) stay SDL's; as a mesh SDL's
// software renderer samples the nearest pixel, which changes the picture. A region replays
// the frame's calls, drawing only the quads that reach it, a quad wholly inside it under the
// frame's own clips alone.
//
// Where the compositor has no frame to give, frames are drawn whole straight into the window.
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
        int regions = 0;       // rectangles drawn alone (0: the whole frame was drawn)
        int presented = 0;     // rectangles copied to the window alone (0: the whole frame)
        int outside = 0;       // quads that missed the region being drawn
        bool cleared = false;  // the frame (or a region of it) began with a clear
    };

    // Turned pictures kept at once: one for each turned copy a frame draws, up to this many;
    // more in one frame take a kept one's place in turn.
    static constexpr std::size_t kKeptTurns = 8;

    explicit SdlPainter(std::shared_ptr<SDL_Renderer> renderer);

    void setFastPaths(bool on) { fast_ = on; }
    bool fastPaths() const { return fast_; }
    // The window's pixels are to be presented whole at the next frame (it was exposed).
    void invalidate() { compositor_.invalidate(); }

    void beginFrame(engine::Size surface) override;
    // The calls that follow, up to the next beginRegion or endFrame, draw only inside
    // `region` (top-left surface pixels): a frame drawn again where it changed plays its
    // calls once per region, each as a whole frame would begin. Only where keepsFrame().
    void beginRegion(const SDL_Rect& region);
    void drawQuad(const engine::DrawQuad& quad) override;
    void fillRect(const engine::Rect& rect, engine::Color3B color, std::uint8_t opacity) override;
    void pushClip(const engine::Rect& rect) override;
    void popClip() override;
    // Keeps the pixels if asked, then presents the frame and shows it.
    void endFrame() override;

    // Whether the frame holds the pixels of the last frame drawn, so that the next one may be
    // drawn in regions (after beginFrame).
    bool keepsFrame() const { return compositor_.keepsFrame(); }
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

    // The pixels the frame holds now (ARGB8888, rows packed, the surface's size), read without
    // drawing; false where there is no frame. Not between beginFrame and endFrame.
    [[nodiscard]] bool readFrame(std::vector<std::uint32_t>& out) {
        return compositor_.readFrame(out);
    }

    const Counts& counts() const { return counts_; }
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
    void capture();

    std::shared_ptr<SDL_Renderer> renderer_;
    bool software_;  // SDL's software renderer: the window keeps its pixels
    SdlCompositor compositor_;
    engine::Size surface_;
    std::vector<SDL_Rect> drawnRegions_;  // this frame's regions, to present
    std::vector<SDL_Rect> clips_;         // top-left coordinates, each within the one before
    std::vector<SDL_Rect> ownClips_;      // the frame's own clips alone, without the region
    bool inRegion_ = false;               // clips_.front() is the region being drawn
    bool captureRequested_ = false;
    std::unique_ptr<SDL_Surface, SurfaceDeleter> captured_;
    std::vector<Turned> turned_;          // at most kKeptTurns
    std::size_t nextTurned_ = 0;          // the one to reuse when all are current
    std::vector<TurnedCopy::Box> parts_;  // the bands a turned copy is copied in
    Counts counts_;
    bool fast_ = true;
    bool clearPending_ = false;  // the frame has not drawn anything yet
    int outputWidth_ = 0, outputHeight_ = 0;
};

}  // namespace desktop
