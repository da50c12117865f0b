#pragma once

#include "tools/art/Painter.h"
#include "tools/pictures/PictureSpec.h"

namespace tools {

// A labelled box, for kinds whose drawing is still to come.
class PlaceholderPicture {
  public:
    static void draw(Painter& p, const PictureSpec& s);
};

}  // namespace tools
