/*
 * Fills shelves from left to right, trying the oldest first.
 */
#include "platform/gles/ShelfPacker.h"

namespace gles {

std::optional<ShelfPacker::Place> ShelfPacker::place(int width, int height) {
    if (width <= 0 || height <= 0 || width > side_ || height > side_) return std::nullopt;
    for (Shelf& s : shelves_) {
        if (height <= s.height && width <= side_ - s.used) {
            Place at{s.used, s.y};
            s.used += width;
            return at;
        }
    }
    // With side 64 and one shelf 20 high, the next starts at y 20 and may be 44 high at most.
    int y = shelves_.empty() ? 0 : shelves_.back().y + shelves_.back().height;
    if (height > side_ - y) return std::nullopt;
    shelves_.push_back({y, height, width});
    return Place{0, y};
}

}  // namespace gles
