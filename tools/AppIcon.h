#pragma once

#include "tools/Canvas.h"

namespace tools {

// The web app's home-screen icon, drawn from the demo pack's own pictures: the shared
// backdrop with the home screen's boy on it, square and opaque (a launcher may cut any
// shape out of it, so the boy keeps to the middle).
class AppIcon {
  public:
    static constexpr int kMinSide = 16;
    static Canvas draw(int side);
};

}  // namespace tools
