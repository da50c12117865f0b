#pragma once

#include <vector>

#include "tools/art/Path.h"

namespace tools {

// How much of each pixel a shape covers, 0 to 1, over the shape's bounding box clipped to
// a canvas. Edges are exact across a row and sampled on 16 lines down each pixel, with the
// non-zero rule, so unions of same-direction contours and holes both come out right.
class CoverageMask {
  public:
    static CoverageMask of(const Path& path, int canvasWidth, int canvasHeight);

    int left() const { return x0_; }
    int top() const { return y0_; }
    int width() const { return w_; }
    int height() const { return h_; }
    // 0 outside the box.
    float at(int x, int y) const;
    // A softened copy (two passes of a box blur), grown by the radius, for soft shadows.
    CoverageMask blurred(int radius, int canvasWidth, int canvasHeight) const;

  private:
    int x0_ = 0, y0_ = 0, w_ = 0, h_ = 0;
    std::vector<float> cover_;
};

}  // namespace tools
