#pragma once

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "app/design/PrimerNumbers.h"
#include "engine/base/Geometry.h"

namespace driver {

// One line of a script, parsed. Fields that a kind does not use keep their defaults.
struct Command {
    enum class Kind {
        Wait,        // seconds
        Tap,         // point
        Down,        // point, touchId
        Move,        // point, touchId
        Up,          // point, touchId
        Cancel,      // point, touchId
        Drag,        // point (start), end, seconds
        KeyBack,     //
        Background,  //
        Foreground,  //
        Probe,       // tags
        Screenshot,  // file
        ShowScene,   // scene
        Wheel,       // point, notches
        Ended,       // ended: what the host says has ended by itself, "play" or "record"
        Take,        // file: the stand-in recorder's next recording (a WAV file)
    };
    Kind kind = Kind::Wait;
    int line = 0;  // 1-based line of the script it came from
    double seconds = 0;
    engine::Vec2 point;  // view pixels, origin top left
    engine::Vec2 end;
    engine::Vec2 notches;  // the mouse wheel's turn: y > 0 away from the user, x > 0 right
    int touchId = 0;
    std::vector<int> tags;
    std::string file;
    int scene = 0;  // scene layer number
    std::string ended;

    bool operator==(const Command&) const = default;
};

struct Script {
    std::vector<Command> commands;

    // Multiplies every coordinate, so a script written for one surface fits another.
    void scale(float sx, float sy);
};

// Reads the script format: one command a line, "#" starts a comment, blank lines are
// skipped, words are separated by spaces or tabs. The whole text is checked before
// anything runs, so a bad line never leaves a half-run script behind.
class ScriptParser {
  public:
    enum class LineResult { Blank, Command, Error };

    // False on the first bad line; `error` is then "<fileName>:<line>: <problem>".
    [[nodiscard]] static bool parse(std::string_view text, std::string_view fileName, Script& out,
                                    std::string& error);
    // The same reading, one command at a time: `each` hears the commands in order until it
    // returns false. Commands before a bad line have been heard when it returns false, so
    // a caller that must not half-run a script checks it first (with a no-op `each`).
    [[nodiscard]] static bool forEach(std::string_view text, std::string_view fileName,
                                      const std::function<bool(Command&&)>& each,
                                      std::string& error);
    // The same reading from a stream, line by line, so that a long script file is never
    // held in memory whole; more than kMaxBytes is an error.
    [[nodiscard]] static bool forEach(std::istream& in, std::string_view fileName,
                                      const std::function<bool(Command&&)>& each,
                                      std::string& error);
    // One line without its end of line. On Error, `problem` says what is wrong.
    [[nodiscard]] static LineResult parseLine(std::string_view line, Command& out,
                                              std::string& problem);

    // Longest wait or drag accepted; longer is surely a typo and would run for days.
    static constexpr double kMaxSeconds = 1e6;
    // Scene layers that `scene N` can show.
    static constexpr int kSceneLayers = primer::PrimerNumbers::kSceneLayers;
    // Largest script file read: some six million commands. More is not a script (a device
    // file, a mistaken path) and would only fill the memory.
    static constexpr std::size_t kMaxBytes = 64u << 20;
    static constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
};

// Tag path as scripts and probe lines write it: "4/3".
std::string formatTagPath(const std::vector<int>& tags);

}  // namespace driver
