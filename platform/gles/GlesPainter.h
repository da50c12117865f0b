#pragma once

#include <GLES2/gl2.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/services/Renderer.h"
#include "platform/gles/GlesTexture.h"
#include "platform/gles/QuadBatch.h"
#include "platform/gles/Viewport.h"

namespace gles {

// Draws the scene graph's quads with OpenGL ES 2 (WebGL 1 in a browser), as they come:
// quads gathered by texture into few draw calls, alpha blending left out for opaque
// pictures, clipping by scissor. The surface is drawn into the drawable (the canvas or the
// phone's GL surface) scaled with its aspect kept, with black bars where their shapes
// differ. Where the drawable keeps its last frame, a frame can be drawn again only inside
// the rectangle that changed.
// GlesRenderer decides which frames it draws and where.
//
// Needs a current GL context from construction to destruction; textures it draws are
// GlesTextures of that context. Not re-entrant: one frame at a time, on the GL thread.
class GlesPainter : public engine::Renderer {
  public:
    GlesPainter();
    ~GlesPainter() override;
    GlesPainter(const GlesPainter&) = delete;
    GlesPainter& operator=(const GlesPainter&) = delete;

    // The drawable's size in pixels (the canvas at the device's pixel ratio); the next
    // frame fits the surface into it.
    void setDrawableSize(int width, int height);
    // Whether the drawable keeps its pixels from one frame to the next (a WebGL canvas
    // made with preserveDrawingBuffer), so beginFrameWithin can draw over them. Default:
    // it does not, and every frame is drawn whole.
    void setDrawableKeepsFrames(bool keeps) { drawableKeeps_ = keeps; }
    const Viewport& viewport() const { return viewport_; }
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }

    void beginFrame(engine::Size surface) override;
    // A frame drawn again only inside `changed` (a surface rectangle, GL coordinates) over
    // the last one the drawable keeps; the whole frame when it keeps none of its size.
    // `covered`: the frame's first quad covers the surface, so nothing is cleared first.
    void beginFrameWithin(engine::Size surface, const engine::Rect& changed, bool covered);
    void drawQuad(const engine::DrawQuad& quad) override;
    void fillRect(const engine::Rect& rect, engine::Color3B color, std::uint8_t opacity) override;
    void pushClip(const engine::Rect& rect) override;
    void popClip() override;
    void endFrame() override;

    // The surface's pixels as last drawn (straight RGBA, top row first, the viewport's size);
    // call between endFrame and the next beginFrame.
    std::vector<std::uint8_t> readPixels() const;

    struct Counts {
        int quads = 0;
        int drawCalls = 0;
        int blendedQuads = 0;
        int skipped = 0;  // no texture, nothing visible, or clipped away
    };
    const Counts& counts() const { return counts_; }

  private:
    void begin(engine::Size surface, bool clear);
    // The vertex attributes of the quads from byte `first` of the vertex buffer.
    void attributesFrom(std::size_t first);
    void flush();
    void applyClip();
    // Whether a quad within this box (surface coordinates) draws nothing inside within_,
    // so it can be left out of the frame.
    bool outsideWithin(float minX, float minY, float maxX, float maxY) const;
    bool clippedAway() const {
        return !clips_.empty() && (clips_.back().width == 0 || clips_.back().height == 0);
    }

    GLuint program_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    GLint scaleUniform_ = -1, samplerUniform_ = -1;
    GLint positionAttribute_ = -1, texCoordAttribute_ = -1, colorAttribute_ = -1;
    engine::RefPtr<GlesTexture> white_;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    Viewport viewport_;
    engine::Size surface_;
    std::vector<Viewport> clips_;         // drawable pixels, each within the one before
    int keptWidth_ = 0, keptHeight_ = 0;  // of the last frame the drawable keeps; 0: none
    bool drawableKeeps_ = false;
    std::optional<Viewport> within_;  // drawable pixels drawn this frame; nothing: all
    engine::Rect withinSurface_;      // within_ in surface coordinates
    QuadBatch batch_;
    bool inFrame_ = false;
    Counts counts_;
};

}  // namespace gles
