#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "driver/Script.h"

namespace driver {

// The walk that `--tour DIR` plays in a window: every screen reachable so far, with a
// screenshot of each saved in DIR. Like the built-in walk it is written for 1024x768 and
// scaled to the surface in use.
class BuiltInTour {
  public:
    static constexpr std::string_view kName = "<built-in tour>";
    static std::string_view text();
    static Script forSurface(int width, int height, const std::string& dir);
    // The screenshot files, in the order the tour takes them.
    static std::vector<std::string> pictures();
};

}  // namespace driver
