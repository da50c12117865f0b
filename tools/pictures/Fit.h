#pragma once

#include <algorithm>

#include "tools/art/Path.h"
#include "tools/pictures/PictureSpec.h"

namespace tools {

// The picture's own scale: drawings are laid out on a nominal box and fitted to the real one.
struct Fit {
    float k, ox, oy;
    // Centred in the picture, or standing on its bottom edge.
    Fit(const PictureSpec& s, float nominalW, float nominalH, bool standing = false)
        : k(std::min(s.w() / nominalW, s.h() / nominalH)),
          ox((s.w() - nominalW * k) / 2),
          oy(standing ? s.h() - nominalH * k : (s.h() - nominalH * k) / 2) {}
    Point operator()(float x, float y) const { return {ox + x * k, oy + y * k}; }
    float operator()(float d) const { return d * k; }
    Path box(float x0, float y0, float x1, float y1, float radius = 0) const {
        Point a = (*this)(x0, y0), b = (*this)(x1, y1);
        return Path::roundedRect(a.x, a.y, b.x, b.y, radius * k);
    }
};

}  // namespace tools
