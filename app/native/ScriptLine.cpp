/*
 * Reads one script line with the driver's parser and flattens the command into seven doubles. The
 * result starts as Blank and zeros, and a blank line or an error leaves it so; a parsed command
 * overwrites all seven numbers.
 */
#include "app/native/ScriptLine.h"

#include "driver/Script.h"

namespace primer {

std::string ScriptLine::read(std::string_view line, bool first, Numbers& out) {
    out.fill(0);
    out[0] = Blank;
    // Only a file's first line loses the mark; on a later line it reaches the parser like any
    // other bytes.
    if (first && line.starts_with(driver::ScriptParser::kByteOrderMark))
        line.remove_prefix(driver::ScriptParser::kByteOrderMark.size());
    driver::Command c;
    std::string problem;
    switch (driver::ScriptParser::parseLine(line, c, problem)) {
        case driver::ScriptParser::LineResult::Error:
            return problem;
        case driver::ScriptParser::LineResult::Blank:
            return {};
        case driver::ScriptParser::LineResult::Command:
            break;
    }
    using K = driver::Command::Kind;
    Kind kind = Native;
    switch (c.kind) {
        case K::Wait:
            kind = Wait;
            break;
        case K::Tap:
            kind = Tap;
            break;
        case K::Down:
            kind = Down;
            break;
        case K::Move:
            kind = Move;
            break;
        case K::Up:
            kind = Up;
            break;
        case K::Cancel:
            kind = Cancel;
            break;
        case K::Drag:
            kind = Drag;
            break;
        case K::KeyBack:
            kind = KeyBack;
            break;
        case K::Background:
            kind = Background;
            break;
        case K::Foreground:
            kind = Foreground;
            break;
        // The numbers cannot carry these commands' text, so the caller must still have the
        // original line to pass on.
        case K::Probe:
        case K::Screenshot:
        case K::ShowScene:
        case K::Wheel:
        case K::Ended:
        case K::Take:
            kind = Native;
            break;
    }
    // A Wait of half a second begins 0, 0.5.
    out = {double(kind), c.seconds, c.point.x, c.point.y, c.end.x, c.end.y, double(c.touchId)};
    return {};
}

}  // namespace primer
