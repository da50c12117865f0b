#pragma once

#include "tools/art/Painter.h"
#include "tools/pictures/PictureSpec.h"

namespace tools {

// The children and grown-ups of the pictures. The picture buttons' pressed frames show the
// same figure darker and a little lower, speaking.
class PeoplePictures {
  public:
    static void boyButton(Painter& p, const PictureSpec& s);
    static void teacherButton(Painter& p, const PictureSpec& s);
    static void girl(Painter& p, const PictureSpec& s);
    static void luteFigure(Painter& p, const PictureSpec& s);
};

}  // namespace tools
