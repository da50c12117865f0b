#pragma once

#include <optional>
#include <vector>

namespace gles {

// Places rectangles in a square of `side` pixels, row by row: a rectangle goes on the
// lowest shelf it fits on (as wide as the square, as high as the first rectangle put on
// it), else on a new shelf below. Space is given back only all at once (clear), which is
// how an atlas page of one screen's pictures is used. Knows nothing of GL.
class ShelfPacker {
  public:
    struct Place {
        int x, y;  // top left, in pixels
    };

    explicit ShelfPacker(int side) : side_(side) {}

    // Where a `width` x `height` rectangle goes; nothing when it fits nowhere.
    std::optional<Place> place(int width, int height);
    void clear() { shelves_.clear(); }
    bool empty() const { return shelves_.empty(); }
    int side() const { return side_; }

  private:
    struct Shelf {
        int y, height, used;
    };
    int side_;
    std::vector<Shelf> shelves_;
};

}  // namespace gles
