#pragma once

#include <string_view>

namespace engine {

// The debug log: fixed lines without levels.
class Log {
  public:
    virtual ~Log() = default;
    virtual void write(std::string_view line) = 0;
    // printf-style convenience.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

}  // namespace engine
