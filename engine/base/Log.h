#pragma once

#include <string_view>

namespace engine {

// The debug log: fixed lines without levels.
class Log {
  public:
    virtual ~Log() = default;
    virtual void write(std::string_view line) = 0;
    // A line for the person running the app too, not only for a developer reading the log
    // (no sound device, say). A backend with a console shows it there as well.
    virtual void warn(std::string_view line) { write(line); }
    // printf-style convenience.
    void printf(const char* format, ...) __attribute__((format(printf, 2, 3)));
};

}  // namespace engine
