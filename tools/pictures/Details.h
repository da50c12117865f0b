#pragma once

#include "tools/art/Painter.h"

namespace tools {

// Small touches that many pictures share: faces, flowers and tufts of grass.
class Details {
  public:
    // An eye: white, a dark pupil looking by (lookX, lookY) of its radius, a glint.
    static void eye(Painter& p, Point c, float r, float lookX = 0, float lookY = 0);
    // A closed, smiling eye (a downward arc), for blinks and happy faces.
    static void closedEye(Painter& p, Point c, float r, Rgba ink);
    static void smile(Painter& p, Point c, float width, float depth, float pen, Rgba ink);
    static void cheek(Painter& p, Point c, float r);
    static void daisy(Painter& p, Point c, float r, Rgba petals, Rgba heart);
    static void tuft(Painter& p, Point base, float height, Rgba colour);
    // The soft shadow on the grass under something standing there.
    static void groundShadow(Painter& p, Point c, float rx);
};

}  // namespace tools
