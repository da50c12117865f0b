#include <cmath>
#include <sstream>
#include <vector>

#include "driver/Script.h"
#include "fuzz/FuzzEntries.h"

namespace fuzz {

// Any bytes give either a script whose commands are within their bounds, or one short,
// printable error line naming the file and a line; read from a file, line by line, they
// give the same.
bool script(std::string_view bytes) {
    driver::Script script;
    std::string error;
    bool parsed = driver::ScriptParser::parse(bytes, "fuzz", script, error);
    std::istringstream in{std::string(bytes)};
    std::vector<driver::Command> streamed;
    std::string streamError;
    bool streamParsed = driver::ScriptParser::forEach(
        in, "fuzz",
        [&](driver::Command&& c) {
            streamed.push_back(std::move(c));
            return true;
        },
        streamError);
    if (streamParsed != parsed || streamError != error || (parsed && streamed != script.commands))
        return false;
    if (parsed) {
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
