/*
 * Keeps a frame's quads, fills and clips as data. beginFrame() empties the lists and later calls
 * append to them, so a frame can be read after endFrame() until the next one begins.
 */
#include "platform/headless/HeadlessRenderer.h"

#include <algorithm>

namespace headless {

void HeadlessRenderer::beginFrame(engine::Size surface) {
    surface_ = surface;
    quads_.clear();
    quadClips_.clear();
    fills_.clear();
    clips_.clear();
    covered_ = false;
}

void HeadlessRenderer::drawQuad(const engine::DrawQuad& quad) {
    // Only the first drawing can set this; a clip in force rules it out, however large.
    if (quads_.empty() && fills_.empty()) covered_ = clips_.empty() && quad.coversSurface(surface_);
    quads_.push_back(quad);
    quadClips_.push_back(clips_.empty() ? std::nullopt : std::optional(clips_.back()));
}

void HeadlessRenderer::pushClip(const engine::Rect& rect) {
    if (clips_.empty()) {
        clips_.push_back(rect);
        return;
    }
    // A nested clip only narrows the one around it.
    const engine::Rect& outer = clips_.back();
    float x0 = std::max(rect.minX(), outer.minX()), y0 = std::max(rect.minY(), outer.minY());
    float x1 = std::min(rect.maxX(), outer.maxX()), y1 = std::min(rect.maxY(), outer.maxY());
    // Rectangles that don't meet give size zero, not a negative one: 0..10 inside 20..30 has x0 =
    // 20, x1 = 10, width 0.
    clips_.push_back({x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)});
}

void HeadlessRenderer::fillRect(const engine::Rect& rect, engine::Color3B color,
                                std::uint8_t opacity) {
    fills_.push_back({rect, color, opacity});
}

}  // namespace headless
