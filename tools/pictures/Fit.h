#pragma once

#include <algorithm>

#include "tools/art/Geometry.h"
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
};

}  // namespace tools
