/*
 * Holds the default script and the shared step that parses a built-in text and fits it to the
 * surface.
 */
#include "driver/BuiltInWalk.h"

#include <cstdio>
#include <cstdlib>

namespace driver {

// Each wait outlasts the motion before it: the drops take 2 + 0.65 = 2.65 s, hence 3.
std::string_view BuiltInWalk::text() {
    return R"(# Home screen: the title drops in 2 s, then the start button in 0.65 s.
wait 3
probe 4/3
tap 512 377                 # the start button
wait 1                      # the 0.75 s fade to the chapter map
drag 400 700 100 700 0.3    # swipe to page 1
wait 0.5
drag 100 700 400 700 0.3    # and back to page 0
wait 0.5
tap 522 285                 # the chapter "四支"
wait 1.5                    # the 1.0 s fade to the reading screen
)";
}

Script BuiltInWalk::forSurface(int width, int height) {
    return parseScaled(text(), kName, width, height);
}

Script BuiltInWalk::parseScaled(std::string_view text, std::string_view name, int width,
                                int height) {
    Script script;
    std::string error;
    if (!ScriptParser::parse(text, name, script, error)) {
        // Only an edit of a built-in text gets here, and the tests catch it.
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    // The casts keep the fraction: on a 512x384 surface both factors are 0.5, where integer
    // division would give 0.
    script.scale(float(width) / 1024.0f, float(height) / 768.0f);
    return script;
}

}  // namespace driver
