#pragma once

#include "tools/art/Path.h"

namespace tools {

// Simple button symbols as shapes, each centred on c and about s pixels across.
class Icons {
  public:
    static Path backArrow(Point c, float s);
    static Path play(Point c, float s);
    static Path pause(Point c, float s);
    static Path musicNote(Point c, float s);
    static Path slash(Point c, float s);
    static Path speaker(Point c, float s, int waves);
    static Path openBook(Point c, float s);
    static Path chevron(Point c, float s, bool right);
};

}  // namespace tools
