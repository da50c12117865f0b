#pragma once

#include <string>
#include <vector>

#include "tools/art/Painter.h"
#include "tools/pictures/PictureSpec.h"

namespace tools {

// The drawing function of each picture kind that the image manifest may name.
class PictureKinds {
  public:
    using Draw = void (*)(Painter&, const PictureSpec&);
    // nullptr for a kind that is not known.
    static Draw find(const std::string& kind);
    static std::vector<std::string> names();
};

}  // namespace tools
