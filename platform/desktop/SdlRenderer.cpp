#include "platform/desktop/SdlRenderer.h"

#include <cmath>

namespace desktop {

void SdlRenderer::finishFrame(engine::Size surface) {
    for (Overlay* o : overlays_) o->drawOverlay(*this, surface);
}

bool SdlRenderer::mustDrawWhole(engine::Size, engine::Size) const {
    return !fast_ || painter_.captureRequested() || painter_.outputSizeChanged();
}

bool SdlRenderer::drawFrame(const engine::DrawList& frame, const engine::DrawList& shown,
                            engine::Size surface, bool whole) {
    // Where the painter's frame holds the last one, only what changed since.
    const bool partial = !whole && painter_.keepsFrame() &&
                         damage_.between(shown, frame, int(std::lround(surface.width)),
                                         int(std::lround(surface.height)));
    // What changed lies outside the surface or its clips: the same picture.
    if (partial && damage_.regions().empty()) return false;
    painter_.beginFrame(surface);
    if (partial && painter_.keepsFrame()) {  // beginning may have lost the kept frame
        for (const SDL_Rect& r : damage_.regions()) {
            painter_.beginRegion(r);
            frame.playInto(painter_);
        }
    } else {
        frame.playInto(painter_);
    }
    painter_.endFrame();
    return true;
}

void SdlRenderer::setFastPaths(bool on) {
    fast_ = on;
    painter_.setFastPaths(on);
}

void SdlRenderer::invalidate() {
    RecordingRenderer::invalidate();
    painter_.invalidate();
}

}  // namespace desktop
