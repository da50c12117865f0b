#pragma once

#include <string_view>

#include "driver/Script.h"

namespace driver {

// The walk the driver plays when it is given no script: the home screen's title drop,
// the start button, the chapter map's two pages, one chapter. It is a script like any
// other, written for a 1024x768 surface and scaled to the one in use, which works
// because every screen lays itself out by the same two factors.
class BuiltInWalk {
  public:
    static constexpr std::string_view kName = "<built-in walk>";
    static std::string_view text();
    static Script forSurface(int width, int height);
    // A built-in script's text, parsed and scaled from 1024x768 to the surface.
    static Script parseScaled(std::string_view text, std::string_view name, int width, int height);
};

}  // namespace driver
