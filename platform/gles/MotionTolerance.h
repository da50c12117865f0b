#pragma once

#include "engine/services/DrawList.h"

namespace gles {

// Which frames that only move quads a little may be left out, the last picture shown one
// frame longer: those whose quads and fills all lie within the tolerance of the frame shown
// (FrameDamage::onlyNudged), but never two in a row. So motion shows at half the frame rate
// at worst, and a picture that came to rest is shown exact a frame later. Knows nothing of GL.
class MotionTolerance {
  public:
    // Drawable pixels; 0 (the default) leaves no frame out.
    void setPixels(float drawablePixels) { pixels_ = drawablePixels; }
    float pixels() const { return pixels_; }

    // Whether `next`, a frame to be drawn over `shown`, can be left out; `scale` is drawable
    // pixels per surface unit. Call it once for each such frame: a frame left out makes the
    // next one drawn.
    [[nodiscard]] bool leaveOut(const engine::DrawList& shown, const engine::DrawList& next,
                                float scale);

  private:
    float pixels_ = 0;
    bool leftOut_ = false;  // the last frame asked about was left out
};

}  // namespace gles
