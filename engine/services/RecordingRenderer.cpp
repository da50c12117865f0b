/*
 * Drawing calls pile up in frame_ until endFrame compares them with shown_ and decides between
 * skipping, postponing and drawing.
 */
#include "engine/services/RecordingRenderer.h"

#include <utility>

namespace engine {

void RecordingRenderer::beginFrame(Size surface) {
    surface_ = surface;
    frame_.clear();
}

void RecordingRenderer::drawQuad(const DrawQuad& quad) {
    if (!discarding_) frame_.quad(quad);
}

void RecordingRenderer::fillRect(const Rect& rect, Color3B color, std::uint8_t opacity) {
    if (!discarding_) frame_.fill(rect, color, opacity);
}

void RecordingRenderer::pushClip(const Rect& rect) {
    if (!discarding_) frame_.pushClip(rect);
}

void RecordingRenderer::popClip() {
    if (!discarding_) frame_.popClip();
}

void RecordingRenderer::endFrame() {
    if (discarding_) return;
    finishFrame(surface_);
    const bool whole = invalid_ || mustDrawWhole(surface_, shownSurface_);
    lastShown_ = whole || !(frame_ == shown_);
    if (!lastShown_) return;
    if (!whole && leaveOut(frame_, shown_, surface_)) {
        lastShown_ = false;
        return;
    }
    lastShown_ = drawFrame(frame_, shown_, surface_, whole);
    invalid_ = false;
    // Swapped even when drawFrame returned false, so an identical next frame is skipped, not
    // retried, unless it must be drawn whole. The old shown_ becomes the next frame's buffer,
    // which beginFrame clears.
    std::swap(frame_, shown_);
    shownSurface_ = surface_;
}

}  // namespace engine
