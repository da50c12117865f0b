#pragma once

#include <vector>

#include <SDL.h>

#include <memory>

#include "engine/services/RecordingRenderer.h"
#include "platform/desktop/DamageRegions.h"
#include "platform/desktop/SdlPainter.h"

namespace desktop {

// Something drawn over the scene in every frame, with no clip (the message dialog).
class Overlay {
  public:
    virtual ~Overlay() = default;
    virtual void drawOverlay(engine::Renderer& renderer, engine::Size surface) = 0;
};

// The engine's renderer in a window. A frame's calls, the overlay's included, are kept and
// compared with those of the last frame shown (engine::RecordingRenderer): a frame that would
// draw the same picture is neither drawn nor shown again. The painter's frame keeps its
// pixels, so a changed frame is drawn again only inside the rectangles that changed
// (DamageRegions, in surface pixels) and only those are presented (see SdlPainter). A frame is
// drawn whole after invalidate() (the window was exposed or restored), when the window's size
// changed, when its pixels are to be captured, and always without fast paths.
class SdlRenderer : public engine::RecordingRenderer {
  public:
    using Counts = SdlPainter::Counts;

    explicit SdlRenderer(std::shared_ptr<SDL_Renderer> renderer) : painter_(std::move(renderer)) {}

    // Fast paths: unchanged frames skipped and the painter's own (see SdlPainter).
    void setFastPaths(bool on);
    bool fastPaths() const { return fast_; }
    void invalidate() override;

    // What is drawn over the scene, in order: setOverlay replaces them all with one,
    // addOverlay draws one more over those.
    void setOverlay(Overlay* overlay) { overlays_.assign(overlay ? 1 : 0, overlay); }
    void addOverlay(Overlay* overlay) {
        if (overlay) overlays_.push_back(overlay);
    }
    // The pixels of the next frame that ends are kept (ARGB8888, the surface's size even
    // where the window is scaled), read before it is shown.
    void captureNextFrame() { painter_.captureNextFrame(); }
    SDL_Surface* capturedFrame() const { return painter_.capturedFrame(); }
    // The pixels of the last frame drawn, as the painter keeps it (see SdlPainter::readFrame).
    [[nodiscard]] bool readFrame(std::vector<std::uint32_t>& out) {
        return painter_.readFrame(out);
    }

    // The last frame drawn (a skipped frame leaves them as they were).
    const Counts& counts() const { return painter_.counts(); }
    const std::shared_ptr<SDL_Renderer>& handle() const { return painter_.handle(); }

  private:
    // Adds the overlays to the frame.
    void finishFrame(engine::Size surface) override;
    bool mustDrawWhole(engine::Size surface, engine::Size shownSurface) const override;
    [[nodiscard]] bool drawFrame(const engine::DrawList& frame, const engine::DrawList& shown,
                                 engine::Size surface, bool whole) override;

    SdlPainter painter_;
    DamageRegions damage_;
    std::vector<Overlay*> overlays_;
    bool fast_ = true;
};

}  // namespace desktop
