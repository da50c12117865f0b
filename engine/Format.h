#pragma once

#include <charconv>
#include <string>

namespace engine {

// Shortest text that reads back as the same float: 1, 0.75, 1.0416666.
inline std::string formatNumber(float value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

}  // namespace engine
