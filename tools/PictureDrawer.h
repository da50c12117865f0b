#pragma once

#include <string>

#include "tools/Canvas.h"
#include "tools/ImageManifest.h"

namespace tools {

// Draws one demo picture so that a person can tell what it stands for and which frame it
// is: a soft colour per picture family, a rounded shape with a border, the name, the frame
// number (also as a row of dots) and as much of the description as fits. A picture that
// covers the whole 1024x768 design space is a backdrop: opaque, with a design-unit grid.
class PictureDrawer {
  public:
    static Canvas draw(const ImageEntry& entry);
    static bool isBackdrop(const ImageEntry& entry);
    // The family's fill colour; the same family always gets the same colour.
    static Rgba familyColour(const std::string& family, int frame);

  private:
    static Canvas drawBackdrop(const ImageEntry& entry);
    static Canvas drawDot(const ImageEntry& entry);
    static Canvas drawSprite(const ImageEntry& entry);
};

}  // namespace tools
