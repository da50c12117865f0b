// libFuzzer entry for the script reader: any bytes must give either a script or one error
// line naming the file and a line number, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "driver/Script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    driver::Script script;
    std::string error;
    if (driver::ScriptParser::parse(text, "fuzz", script, error)) {
        for (const auto& c : script.commands)
            if (c.line < 1 || c.seconds < 0 || c.seconds > driver::ScriptParser::kMaxSeconds)
                std::abort();
    } else if (!error.starts_with("fuzz:")) {
        std::abort();
    }
    return 0;
}
