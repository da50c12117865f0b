#pragma once

#include <string>

#include "tools/art/Path.h"

namespace tools {

// Smooth lettering made from the 5x7 bitmap font: neighbouring lit cells are joined by round
// pen strokes, so large titles look drawn rather than pixelated.
class RoundFont {
  public:
    // The letters as one shape, the top-left of the first cell at origin; cell is the grid
    // step in pixels, pen the stroke width.
    static Path text(const std::string& text, Point origin, float cell, float pen);
    static float width(const std::string& text, float cell);
    static float height(float cell);
};

}  // namespace tools
