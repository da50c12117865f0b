#pragma once

#include <string>

#include "tools/Canvas.h"

namespace tools {

// A 5x7 pixel font of the printable ASCII characters, drawn at whole-number scales, for
// labelling the demo pictures. Characters outside it draw as a hollow box.
class BitmapFont {
  public:
    static constexpr int glyphWidth = 5;
    static constexpr int glyphHeight = 7;
    static constexpr int advance = 6;  // glyph plus one column of space
    static constexpr int lineHeight = 9;

    static int textWidth(const std::string& text, int scale);
    // Draws text with its top-left corner at (x, y).
    static void draw(Canvas& canvas, int x, int y, const std::string& text, int scale, Rgba c);
    // Row bits of one glyph, bit 4 the leftmost column.
    static const unsigned char* glyph(char c);
};

}  // namespace tools
