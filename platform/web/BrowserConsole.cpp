/*
 * Hands each log line to page script, which picks the console method from a flag.
 */
#include "platform/web/BrowserConsole.h"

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

void BrowserConsole::line(Level level, std::string_view text) {
    // A string_view need not be null-terminated, and UTF8ToString reads up to the null, hence the
    // copy.
    primer_console(level == Level::Warning ? 1 : 0, std::string(text).c_str());
}

}  // namespace web
