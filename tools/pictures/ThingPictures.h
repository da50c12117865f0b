#pragma once

#include "tools/art/Painter.h"
#include "tools/pictures/PictureSpec.h"

namespace tools {

// Buildings and objects: houses, the pavilion, the book, the jar, lanterns, balls, balloons,
// the kite, the boat, the fence and the sun.
class ThingPictures {
  public:
    static void cottage(Painter& p, const PictureSpec& s);
    static void pavilion(Painter& p, const PictureSpec& s);
    static void fence(Painter& p, const PictureSpec& s);
    static void book(Painter& p, const PictureSpec& s);
    static void jar(Painter& p, const PictureSpec& s);
    static void lantern(Painter& p, const PictureSpec& s);
    static void ball(Painter& p, const PictureSpec& s);
    static void balloons(Painter& p, const PictureSpec& s);
    static void hotAirBalloon(Painter& p, const PictureSpec& s);
    static void kite(Painter& p, const PictureSpec& s);
    static void boat(Painter& p, const PictureSpec& s);
    static void sun(Painter& p, const PictureSpec& s);
};

}  // namespace tools
