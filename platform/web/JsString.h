#pragma once

#include <cstdlib>
#include <string>

namespace web {

// Takes over a string that page code made with allocateUTF8 (or _malloc) and frees it.
inline std::string takeJsString(char* text) {
    std::string out = text ? text : "";
    std::free(text);
    return out;
}

}  // namespace web
