#pragma once

#include "tools/art/Painter.h"
#include "tools/pictures/PictureSpec.h"

namespace tools {

// Sky, land and water: the shared backdrop, clouds, hills, ground strips, mountains, ponds,
// the waterfall and rocks.
class LandscapePictures {
  public:
    static void backdrop(Painter& p, const PictureSpec& s);
    static void cloud(Painter& p, const PictureSpec& s);
    static void duskCloud(Painter& p, const PictureSpec& s);
    static void hill(Painter& p, const PictureSpec& s);
    static void ground(Painter& p, const PictureSpec& s);
    static void grass(Painter& p, const PictureSpec& s);
    static void mountains(Painter& p, const PictureSpec& s);
    static void pond(Painter& p, const PictureSpec& s);
    static void waterfall(Painter& p, const PictureSpec& s);
    static void rocks(Painter& p, const PictureSpec& s);
    static void pebbles(Painter& p, const PictureSpec& s);
};

}  // namespace tools
