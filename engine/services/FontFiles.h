#pragma once

#include <string>
#include <vector>

namespace engine {

// The asset files a font name given to a label may stand for, first match wins: the name
// itself ("fzkt.TTF"), or a family name with a usual font extension ("HiraKakuProN-W3").
inline std::vector<std::string> fontFileNames(const std::string& name) {
    if (name.empty()) return {};
    std::vector<std::string> out;
    for (const char* ext : {"", ".ttf", ".TTF", ".otf", ".ttc"}) out.push_back(name + ext);
    return out;
}

}  // namespace engine
