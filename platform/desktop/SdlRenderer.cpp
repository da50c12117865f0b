#include "platform/desktop/SdlRenderer.h"

#include <utility>

namespace desktop {

void SdlRenderer::beginFrame(engine::Size surface) {
    surface_ = surface;
    frame_.clear();
}

void SdlRenderer::endFrame() {
    if (overlay_) overlay_->drawOverlay(*this, surface_);
    bool draw = mustDraw_ || !fast_ || painter_.captureRequested() ||
                painter_.outputSizeChanged() || !(frame_ == shown_);
    lastShown_ = draw;
    if (!draw) return;
    mustDraw_ = false;
    painter_.beginFrame(surface_);
    frame_.playInto(painter_);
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
