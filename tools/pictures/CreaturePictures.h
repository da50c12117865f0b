#pragma once

#include "tools/art/Painter.h"
#include "tools/pictures/PictureSpec.h"

namespace tools {

// Animals and insects. Frames of one animal differ in pose: wings, legs, head or tail.
class CreaturePictures {
  public:
    static void bee(Painter& p, const PictureSpec& s);
    static void ant(Painter& p, const PictureSpec& s);
    static void duck(Painter& p, const PictureSpec& s);
    static void crab(Painter& p, const PictureSpec& s);
    static void chicken(Painter& p, const PictureSpec& s);
    static void frog(Painter& p, const PictureSpec& s);
    static void fish(Painter& p, const PictureSpec& s);
    static void butterfly(Painter& p, const PictureSpec& s);
    static void dragonfly(Painter& p, const PictureSpec& s);
    static void ladybug(Painter& p, const PictureSpec& s);
    static void monkey(Painter& p, const PictureSpec& s);
};

}  // namespace tools
