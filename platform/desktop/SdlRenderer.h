#pragma once

#include <vector>

#include <SDL.h>

#include <memory>

#include "engine/services/DrawList.h"
#include "engine/services/Renderer.h"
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
// compared with those of the last frame shown: a frame that would draw the same picture is
// neither drawn nor shown again (a screen at rest costs next to nothing). The painter's frame
// keeps its pixels, so a changed frame is drawn again only inside the rectangles that changed
// (DamageRegions, in surface pixels) and only those are presented (see SdlPainter). A frame is
// drawn whole after invalidate() (the window was exposed or restored), when the window's size
// changed, when its pixels are to be captured, and always without fast paths.
class SdlRenderer : public engine::Renderer {
  public:
    using Counts = SdlPainter::Counts;

    explicit SdlRenderer(std::shared_ptr<SDL_Renderer> renderer) : painter_(std::move(renderer)) {}

    void beginFrame(engine::Size surface) override;
    void drawQuad(const engine::DrawQuad& quad) override { frame_.quad(quad); }
    void fillRect(const engine::Rect& rect, engine::Color3B color, std::uint8_t opacity) override {
        frame_.fill(rect, color, opacity);
    }
    void pushClip(const engine::Rect& rect) override { frame_.pushClip(rect); }
    void popClip() override { frame_.popClip(); }
    // Adds the overlay, then draws and shows the frame unless it is the last one again.
    void endFrame() override;

    // Fast paths: unchanged frames skipped and the painter's own (see SdlPainter).
    void setFastPaths(bool on);
    bool fastPaths() const { return fast_; }
    void invalidate();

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
    // Whether the last frame that ended was drawn and shown, not skipped as unchanged.
    bool lastFrameShown() const { return lastShown_; }
    const std::shared_ptr<SDL_Renderer>& handle() const { return painter_.handle(); }

  private:
    SdlPainter painter_;
    engine::DrawList frame_, shown_;
    DamageRegions damage_;
    engine::Size surface_;
    std::vector<Overlay*> overlays_;
    bool fast_ = true;
    bool mustDraw_ = true;
    bool lastShown_ = false;
};

}  // namespace desktop
