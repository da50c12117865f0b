/*
 * Formats a line into a string of exactly the needed length and passes it to write().
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

namespace engine {

void Log::printf(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // The measuring pass uses up its argument list, so the writing pass needs another.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(n > 0 ? size_t(n) : 0, '\0');
    if (n > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
    va_end(args);
    write(line);
}

}  // namespace engine
