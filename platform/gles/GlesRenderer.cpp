/*
 * Draws a recorded frame through the painter, either whole or only inside the rectangle where its
 * calls differ from the frame shown.
 */
#include "platform/gles/GlesRenderer.h"

#include <optional>

#include "platform/gles/FrameDamage.h"

namespace gles {

// The sizes are compared before the painter takes the new one; afterwards they would be equal and
// invalidate would not be called.
void GlesRenderer::setDrawableSize(int width, int height) {
    if (width != painter_.drawableWidth() || height != painter_.drawableHeight()) invalidate();
    painter_.setDrawableSize(width, height);
}

bool GlesRenderer::leaveOut(const engine::DrawList& frame, const engine::DrawList& shown,
                            engine::Size surface) {
    const Viewport v = Viewport::fit(surface, painter_.drawableWidth(), painter_.drawableHeight());
    return motion_.leaveOut(shown, frame, v.scale);
}

bool GlesRenderer::drawFrame(const engine::DrawList& frame, const engine::DrawList& shown,
                             engine::Size surface, bool whole) {
    // Stays empty for a whole frame and when FrameDamage gives no rectangle; both then go through
    // beginFrame.
    std::optional<engine::Rect> changed;
    if (!whole) changed = FrameDamage::between(shown, frame);
    // The size test comes first, so call 0 is not looked up in an empty frame.
    if (changed)
        painter_.beginFrameWithin(surface, *changed,
                                  frame.size() > 0 &&
                                      frame.kindAt(0) == engine::DrawList::Kind::Quad &&
                                      frame.callAt(0).coversSurface(surface));
    else
        painter_.beginFrame(surface);
    frame.playInto(painter_);
    painter_.endFrame();
    return true;
}

}  // namespace gles
