/*
 * Decides whether a small movement may wait, remembering its last answer.
 */
#include "platform/gles/MotionTolerance.h"

#include "platform/gles/FrameDamage.h"

namespace gles {

bool MotionTolerance::leaveOut(const engine::DrawList& shown, const engine::DrawList& next,
                               float scale) {
    // A tolerance of 2 pixels at scale 4 allows 0.5 surface units.
    leftOut_ = !leftOut_ && pixels_ > 0 && scale > 0 &&
               FrameDamage::onlyNudged(shown, next, pixels_ / scale);
    return leftOut_;
}

}  // namespace gles
