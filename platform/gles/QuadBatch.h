#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/services/Renderer.h"

namespace gles {

// One corner of a quad as the GPU takes it: surface position (GL coordinates, origin
// bottom left), texture position (0..1, origin top left) and the tint with its opacity.
struct Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
};

// Quads in drawing order, gathered into runs that one draw call can take: a run keeps
// one texture and one blending state, and ends where either changes. Knows nothing of
// GL, so what a frame sends is the same on every GPU (and testable without one).
class QuadBatch {
  public:
    struct Run {
        const void* texture;  // whatever names the texture for the caller
        bool blended;
        std::size_t firstQuad, quads;
    };

    // The four corners of `quad` on a texture of that pixel size: top left, top right,
    // bottom right, bottom left of the picture (after its flips).
    static std::array<Vertex, 4> corners(const engine::DrawQuad& quad, float textureWidth,
                                         float textureHeight);

    // Blending is left out where nothing can show through: an opaque picture at full
    // opacity. With blending merged, a run ends only where the texture changes, and blends
    // if any of its quads does (an opaque quad blended gives the same pixels, at the cost of
    // reading what lies below: worth it for a few pixels, not for whole frames).
    void setMergeBlending(bool merge) { mergeBlending_ = merge; }
    void add(const std::array<Vertex, 4>& corners, const void* texture, bool blended);
    // A solid rectangle in surface coordinates, drawn with `white` (a one-pixel white texture).
    void addFill(const engine::Rect& rect, engine::Color3B color, std::uint8_t opacity,
                 const void* white);

    bool empty() const { return runs_.empty(); }
    const std::vector<Vertex>& vertices() const { return vertices_; }
    const std::vector<Run>& runs() const { return runs_; }
    void clear();

  private:
    std::vector<Vertex> vertices_;
    std::vector<Run> runs_;
    bool mergeBlending_ = false;
};

}  // namespace gles
