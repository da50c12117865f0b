#include <cmath>

#include "driver/Script.h"
#include "fuzz/FuzzEntries.h"

namespace fuzz {

// Any bytes give either a script whose commands are within their bounds, or one short,
// printable error line naming the file and a line.
bool script(std::string_view bytes) {
    driver::Script script;
    std::string error;
    if (driver::ScriptParser::parse(bytes, "fuzz", script, error)) {
        for (const auto& c : script.commands)
            if (c.line < 1 || c.seconds < 0 || c.seconds > driver::ScriptParser::kMaxSeconds ||
                c.touchId < 0 || !std::isfinite(c.point.x) || !std::isfinite(c.point.y))
                return false;
        return true;
    }
    if (!error.starts_with("fuzz:") || error.size() > 400) return false;
    for (char c : error)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
    return true;
}

}  // namespace fuzz
