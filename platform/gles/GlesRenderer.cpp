#include "platform/gles/GlesRenderer.h"

#include <optional>

#include "platform/gles/FrameDamage.h"

namespace gles {

void GlesRenderer::setDrawableSize(int width, int height) {
    if (width != painter_.drawableWidth() || height != painter_.drawableHeight()) invalid_ = true;
    painter_.setDrawableSize(width, height);
}

void GlesRenderer::beginFrame(engine::Size surface) {
    surface_ = surface;
    frame_.clear();
}

void GlesRenderer::drawQuad(const engine::DrawQuad& quad) {
    if (!discarding_) frame_.quad(quad);
}

void GlesRenderer::fillRect(const engine::Rect& rect, engine::Color3B color, std::uint8_t opacity) {
    if (!discarding_) frame_.fill(rect, color, opacity);
}

void GlesRenderer::pushClip(const engine::Rect& rect) {
    if (!discarding_) frame_.pushClip(rect);
}

void GlesRenderer::popClip() {
    if (!discarding_) frame_.popClip();
}

void GlesRenderer::endFrame() {
    if (discarding_) return;
    const bool whole = invalid_ || !(surface_ == shownSurface_);
    lastShown_ = whole || !(frame_ == shown_);
    if (!lastShown_) return;
    std::optional<engine::Rect> changed;
    if (!whole) changed = FrameDamage::between(shown_, frame_);
    if (changed)
        painter_.beginFrameWithin(surface_, *changed,
                                  frame_.size() > 0 &&
                                      frame_.kindAt(0) == engine::DrawList::Kind::Quad &&
                                      frame_.callAt(0).coversSurface(surface_));
    else
        painter_.beginFrame(surface_);
    frame_.playInto(painter_);
    painter_.endFrame();
    std::swap(frame_, shown_);
    shownSurface_ = surface_;
    invalid_ = false;
}

}  // namespace gles
