/*
 * Builds two lists side by side: four vertices for each quad, and runs that index them by quad.
 * Fills pass through the same add as pictures, so both share one drawing order.
 */
#include "platform/gles/QuadBatch.h"

namespace gles {

std::array<Vertex, 4> QuadBatch::corners(const engine::DrawQuad& q, float textureWidth,
                                         float textureHeight) {
    const auto [u0, v0, u1, v1] = q.sourceFractions(textureWidth, textureHeight);
    auto place = [&](float s, float t, float u, float v) {
        engine::Vec2 p = q.corner(s, t);
        return Vertex{p.x, p.y, u, v, q.color.r, q.color.g, q.color.b, q.opacity};
    };
    return {place(0, 0, u0, v0), place(1, 0, u1, v0), place(1, 1, u1, v1), place(0, 1, u0, v1)};
}

void QuadBatch::add(const std::array<Vertex, 4>& c, const void* texture, bool blended) {
    // A new run starts at the quads stored so far: with 8 vertices held, firstQuad is 2.
    if (runs_.empty() || runs_.back().texture != texture ||
        (runs_.back().blended != blended && !mergeBlending_))
        runs_.push_back({texture, blended, vertices_.size() / 4, 0});
    // Matters for merged runs, which blend from the first blended quad on and never turn back.
    runs_.back().blended = runs_.back().blended || blended;
    vertices_.insert(vertices_.end(), c.begin(), c.end());
    ++runs_.back().quads;
}

void QuadBatch::addFill(const engine::Rect& r, engine::Color3B color, std::uint8_t opacity,
                        const void* white) {
    // Texture position 0.5, 0.5 is the middle of the one-pixel texture.
    auto at = [&](float x, float y) {
        return Vertex{x, y, 0.5f, 0.5f, color.r, color.g, color.b, opacity};
    };
    add({at(r.minX(), r.maxY()), at(r.maxX(), r.maxY()), at(r.maxX(), r.minY()),
         at(r.minX(), r.minY())},
        white, opacity != 255);
}

void QuadBatch::clear() {
    vertices_.clear();
    runs_.clear();
}

}  // namespace gles
