#pragma once

#include <optional>

#include "engine/base/Geometry.h"
#include "engine/services/DrawList.h"

namespace gles {

// Where a frame may show other pixels than the frame before it, for a painter that keeps
// its last frame and draws the next one again only there. Two lists of the same shape (the
// same kinds of call in the same order, the same clips) differ only where a quad or a fill
// differs at the same place in the list; the box holding both the old and the new one's
// corners is then damaged. One box holds every such place. Anything else (another shape,
// a corner that is not a finite number) is the whole frame. Knows nothing of GL.
struct FrameDamage {
    // The surface rectangle (GL coordinates, y up) where `next` may draw differently from
    // `last`: an empty one when they draw the same picture, nothing for the whole frame.
    static std::optional<engine::Rect> between(const engine::DrawList& last,
                                               const engine::DrawList& next);
    // Whether `next` shows what `last` shows but for quads and fills moved less than
    // `tolerance` (surface units, above 0) at every corner: the same calls, pictures, parts of
    // them, colours and opacities. No point of such a quad moves further than its corners, so
    // the last picture stays within `tolerance` of the next one. A corner that is not a finite
    // number never counts as near.
    static bool onlyNudged(const engine::DrawList& last, const engine::DrawList& next,
                           float tolerance);
};

}  // namespace gles
