#include "platform/headless/HeadlessRenderer.h"

namespace headless {

void HeadlessRenderer::beginFrame(engine::Size surface) {
    surface_ = surface;
    quads_.clear();
    fills_.clear();
    clips_.clear();
}

void HeadlessRenderer::drawQuad(const engine::DrawQuad& quad) {
    quads_.push_back(quad);
}

void HeadlessRenderer::fillRect(const engine::Rect& rect, engine::Color3B color,
                                std::uint8_t opacity) {
    fills_.push_back({rect, color, opacity});
}

}  // namespace headless
