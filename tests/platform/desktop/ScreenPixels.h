#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

namespace desktoptest {

// What the X server shows of an SDL window on it: its pixels as 0xRRGGBB, rows packed, the
// window's size. False with the reason where there is no X window to read.
[[nodiscard]] bool screenPixels(SDL_Window* window, int& width, int& height,
                                std::vector<std::uint32_t>& out, std::string& why);

}  // namespace desktoptest
