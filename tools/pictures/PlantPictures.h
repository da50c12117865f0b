/*
 * Declares one static drawing function per plant picture, each given the Painter to draw with and
 * the PictureSpec that describes the picture. The class holds no data, so no state passes between
 * calls here, and the shared signature lets one function pointer type stand for whichever picture
 * is wanted.
 */
#pragma once

#include "tools/art/Painter.h"
#include "tools/pictures/PictureSpec.h"

namespace tools {

// Trees, bushes, flowers, reeds, willow branches, leaves and other growing things.
class PlantPictures {
  public:
    static void tree(Painter& p, const PictureSpec& s);
    static void shadyTree(Painter& p, const PictureSpec& s);
    static void autumnTree(Painter& p, const PictureSpec& s);
    static void poplar(Painter& p, const PictureSpec& s);
    static void pine(Painter& p, const PictureSpec& s);
    static void bushes(Painter& p, const PictureSpec& s);
    static void flowers(Painter& p, const PictureSpec& s);
    static void flower(Painter& p, const PictureSpec& s);
    static void reeds(Painter& p, const PictureSpec& s);
    static void willow(Painter& p, const PictureSpec& s);
    static void leaf(Painter& p, const PictureSpec& s);
    static void bamboo(Painter& p, const PictureSpec& s);
    static void sunflower(Painter& p, const PictureSpec& s);
    static void mushrooms(Painter& p, const PictureSpec& s);
};

}  // namespace tools
