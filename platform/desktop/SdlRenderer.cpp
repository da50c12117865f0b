#include "platform/desktop/SdlRenderer.h"

#include <cmath>
#include <utility>

namespace desktop {

void SdlRenderer::beginFrame(engine::Size surface) {
    surface_ = surface;
    frame_.clear();
}

void SdlRenderer::endFrame() {
    for (Overlay* o : overlays_) o->drawOverlay(*this, surface_);
    bool draw = mustDraw_ || !fast_ || painter_.captureRequested() ||
                painter_.outputSizeChanged() || !(frame_ == shown_);
    lastShown_ = draw;
    if (!draw) return;
    // Where the painter's frame holds the last one, only what changed since.
    bool partial = !mustDraw_ && fast_ && !painter_.captureRequested() &&
                   !painter_.outputSizeChanged() && painter_.keepsFrame();
    partial = partial && damage_.between(shown_, frame_, int(std::lround(surface_.width)),
                                         int(std::lround(surface_.height)));
    if (partial && damage_.regions().empty()) {
        // What changed lies outside the surface or its clips: the same picture.
        lastShown_ = false;
        std::swap(frame_, shown_);
        return;
    }
    mustDraw_ = false;
    painter_.beginFrame(surface_);
    if (partial && painter_.keepsFrame()) {
        for (const SDL_Rect& r : damage_.regions()) {
            painter_.beginRegion(r);
            frame_.playInto(painter_);
        }
    } else {
        frame_.playInto(painter_);
    }
    painter_.endFrame();
    std::swap(frame_, shown_);
}

void SdlRenderer::setFastPaths(bool on) {
    fast_ = on;
    painter_.setFastPaths(on);
}

void SdlRenderer::invalidate() {
    mustDraw_ = true;
    painter_.invalidate();
}

}  // namespace desktop
