#pragma once

#include <array>
#include <string>
#include <string_view>

namespace primer {

// One line of a script for a Java host that plays scripts through the renderer's own
// methods: read by the primer program's parser, so both take the same lines and say the
// same about the others, and handed back as plain numbers. Stateless: any thread, before
// or after the app is initialised.
class ScriptLine {
  public:
    // What a line is, in the first number; the codes are the Java renderer's SCRIPT_*.
    enum Kind : int {
        Blank = -1,
        Wait = 0,
        Tap = 1,
        Down = 2,
        Move = 3,
        Up = 4,
        Cancel = 5,
        Drag = 6,
        KeyBack = 7,
        Background = 8,
        Foreground = 9,
        Native = 10,  // probe, screenshot, scene, wheel or ended: the line goes to nativeCommand
    };
    // kind, seconds, x, y, end x, end y, touch id
    using Numbers = std::array<double, 7>;

    // The line's bytes without their line end; `first` for a file's first line, which may
    // begin with a UTF-8 byte order mark. Returns what is wrong with it, or "" with `out`
    // filled.
    static std::string read(std::string_view line, bool first, Numbers& out);
};

}  // namespace primer
