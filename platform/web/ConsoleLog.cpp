#include "platform/web/ConsoleLog.h"

#include <emscripten.h>

#include <string>

namespace web {

namespace {

// clang-format off
EM_JS(void, primer_console, (int warning, const char* line), {
    var text = UTF8ToString(line);
    if (warning)
        console.warn(text);
    else
        console.log(text);
});
// clang-format on

}  // namespace

void ConsoleLog::write(std::string_view line) {
    trace_.event("log", line);
    if (echo_) primer_console(0, std::string(line).c_str());
}

void ConsoleLog::warn(std::string_view line) {
    trace_.event("log", line);
    primer_console(1, std::string(line).c_str());
}

}  // namespace web
