/*
 * Prints each line to standard error, by length because a string_view need not be null-terminated.
 */
#include "engine/base/LogSink.h"

#include <cstdio>

namespace engine {

void StderrLogSink::line(Level level, std::string_view text) {
    std::fprintf(stderr, "%s%.*s\n", level == Level::Warning ? "primer: " : "", int(text.size()),
                 text.data());
}

}  // namespace engine
