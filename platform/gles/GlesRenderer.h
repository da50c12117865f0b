#pragma once

#include <cstdint>
#include <vector>

#include "engine/services/RecordingRenderer.h"
#include "platform/gles/GlesPainter.h"
#include "platform/gles/MotionTolerance.h"

namespace gles {

// The renderer a GL surface is given: each frame's calls are kept and drawn by the
// GlesPainter only when they differ from the frame shown last, when the drawable changed
// size, or after invalidate() (engine::RecordingRenderer); a frame that draws what the last
// one drew leaves the drawable alone (a browser then shows the last picture again, and its
// GPU, or SwiftShader on the processor, rests). A frame of the same shape as the last one is
// drawn again only where its calls differ (FrameDamage), where the drawable keeps its last
// frame (setDrawableKeepsFrames). A frame that only moves quads by less than a set distance
// from the frame shown may be left out (MotionTolerance).
//
// Needs a current GL context from construction to destruction. Not re-entrant: one frame
// at a time, on the GL thread.
class GlesRenderer : public engine::RecordingRenderer {
  public:
    // The drawable's size in pixels (the canvas at the device's pixel ratio); the next
    // frame fits the surface into it, drawn whatever it holds.
    void setDrawableSize(int width, int height);
    // See GlesPainter::setDrawableKeepsFrames.
    void setDrawableKeepsFrames(bool keeps) { painter_.setDrawableKeepsFrames(keeps); }
    // How far, in drawable pixels, a frame may move quads from the frame shown and still be
    // left out (MotionTolerance; default 0: every frame that differs is drawn).
    void setMotionTolerance(float drawablePixels) { motion_.setPixels(drawablePixels); }
    const Viewport& viewport() const { return painter_.viewport(); }
    int drawableHeight() const { return painter_.drawableHeight(); }

    // The surface's pixels as last drawn; see GlesPainter::readPixels.
    std::vector<std::uint8_t> readPixels() const { return painter_.readPixels(); }
    const GlesPainter::Counts& counts() const { return painter_.counts(); }

  private:
    // A surface of another size is drawn whole.
    bool mustDrawWhole(engine::Size surface, engine::Size shownSurface) const override {
        return !(surface == shownSurface);
    }
    bool leaveOut(const engine::DrawList& frame, const engine::DrawList& shown,
                  engine::Size surface) override;
    [[nodiscard]] bool drawFrame(const engine::DrawList& frame, const engine::DrawList& shown,
                                 engine::Size surface, bool whole) override;

    GlesPainter painter_;
    MotionTolerance motion_;
};

}  // namespace gles
