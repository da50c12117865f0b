#pragma once

#include <cstdint>
#include <vector>

#include "engine/services/DrawList.h"
#include "engine/services/Renderer.h"
#include "platform/gles/GlesPainter.h"

namespace gles {

// The renderer a GL surface is given: each frame's calls are kept (engine::DrawList) and
// drawn by the GlesPainter only when they differ from the frame shown last, when the
// drawable changed size, or after invalidate(); a frame that draws what the last one drew
// leaves the drawable alone (a browser then shows the last picture again, and its GPU, or
// SwiftShader on the processor, rests). A frame of the same shape as the last one is drawn
// again only where its calls differ (FrameDamage), where the drawable keeps its last frame
// (setDrawableKeepsFrames).
//
// Needs a current GL context from construction to destruction. Not re-entrant: one frame
// at a time, on the GL thread.
class GlesRenderer : public engine::Renderer {
  public:
    // The drawable's size in pixels (the canvas at the device's pixel ratio); the next
    // frame fits the surface into it, drawn whatever it holds.
    void setDrawableSize(int width, int height);
    // See GlesPainter::setDrawableKeepsFrames.
    void setDrawableKeepsFrames(bool keeps) { painter_.setDrawableKeepsFrames(keeps); }
    const Viewport& viewport() const { return painter_.viewport(); }
    int drawableHeight() const { return painter_.drawableHeight(); }

    // While discarding, frames draw nothing at all (a script's frames between two shown
    // ones); the state they would show is the same.
    void setDiscarding(bool discarding) { discarding_ = discarding; }
    bool discarding() const { return discarding_; }
    // The next frame is drawn even if it is the last one again (its pixels are to be read,
    // or the drawable lost them).
    void invalidate() { invalid_ = true; }
    // Whether the last frame that ended was drawn.
    bool lastFrameShown() const { return lastShown_; }

    void beginFrame(engine::Size surface) override;
    void drawQuad(const engine::DrawQuad& quad) override;
    void fillRect(const engine::Rect& rect, engine::Color3B color, std::uint8_t opacity) override;
    void pushClip(const engine::Rect& rect) override;
    void popClip() override;
    void endFrame() override;

    // The surface's pixels as last drawn; see GlesPainter::readPixels.
    std::vector<std::uint8_t> readPixels() const { return painter_.readPixels(); }
    const GlesPainter::Counts& counts() const { return painter_.counts(); }

  private:
    GlesPainter painter_;
    engine::DrawList frame_, shown_;
    engine::Size surface_, shownSurface_;
    bool discarding_ = false;
    bool invalid_ = true;
    bool lastShown_ = false;
};

}  // namespace gles
