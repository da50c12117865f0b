#include "platform/desktop/WindowFit.h"

#include <algorithm>

namespace desktop {

WindowFit::Rect WindowFit::place(Rect usable, Borders b, int maxWidth, int maxHeight,
                                 int minWidth) {
    int roomW = usable.w - b.left - b.right, roomH = usable.h - b.top - b.bottom;
    // Whole steps of 4x3 keep the aspect exact.
    int steps = std::min({maxWidth / 4, maxHeight / 3, roomW / 4, roomH / 3});
    steps = std::max(steps, minWidth / 4);
    Rect r;
    r.w = steps * 4;
    r.h = steps * 3;
    // On a display too small even for the smallest window, the title bar stays on it.
    r.x = usable.x + b.left + std::max(0, (roomW - r.w) / 2);
    r.y = usable.y + b.top + std::max(0, (roomH - r.h) / 2);
    return r;
}

}  // namespace desktop
