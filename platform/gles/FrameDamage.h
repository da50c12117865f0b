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
};

}  // namespace gles
