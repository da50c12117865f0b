#pragma once

#include "tools/Canvas.h"
#include "tools/art/Painter.h"

namespace tools {

// The glossy candy look shared by the buttons. A pressed face is darker, sits lower and
// casts a smaller shadow; press() is how far its content moves down.
class ButtonFace {
  public:
    static float press(bool pressed, float size) {
        return pressed ? std::max(2.0f, size * 0.04f) : 0;
    }
    // A round button filling the box of the given size.
    static void disc(Painter& p, Point centre, float radius, Rgba colour, bool pressed);
    // A rounded bar from (x0, y0) to (x1, y1).
    static void pill(Painter& p, float x0, float y0, float x1, float y1, Rgba colour, bool pressed);
    // A white symbol with a soft shadow, as printed on a face.
    static void symbol(Painter& p, const Path& icon, Rgba ink = {255, 255, 255, 255});
};

}  // namespace tools
