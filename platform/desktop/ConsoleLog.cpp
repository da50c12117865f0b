#include "platform/desktop/ConsoleLog.h"

#include <cstdio>

namespace desktop {

void ConsoleLog::write(std::string_view line) {
    if (echo_) std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
    trace_.event("log", line);
}

}  // namespace desktop
