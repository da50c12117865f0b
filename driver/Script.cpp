/*
 * Turns one line of script text into a typed Command, or into words saying why it cannot.
 * parseLine splits the line, picks a branch by the first word, and lets a Reader check the word
 * count and convert the rest. Whole scripts go through a ScriptStream, which calls parseLine line
 * by line and puts the file name and line number before a problem. parse gathers the resulting
 * commands, while forEach hands them on as they come.
 */
#include "driver/Script.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <optional>

#include "driver/ScriptStream.h"
#include "engine/base/DecimalText.h"
#include "engine/base/Printable.h"

namespace driver {

namespace {

using engine::quoted;

// The words are views into `line`, so they last no longer than its buffer. A "#" cuts the line
// even inside a word: "tap 5 6#note" gives tap, 5 and 6, and no file name can hold one. A carriage
// return counts as space, so lines ending in CRLF read the same.
std::vector<std::string_view> words(std::string_view line) {
    if (auto hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    std::vector<std::string_view> out;
    std::size_t i = 0;
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
    };
    while (i < line.size()) {
        while (i < line.size() && space(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !space(line[i])) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

// Reads words into a command; the first problem wins and is kept for the error line.
class Reader {
  public:
    Reader(std::string_view name, const std::vector<std::string_view>& w, std::string& problem)
        : name_(name), words_(w), problem_(problem) {}

    // Has to come before any read of words_[i], which is not bounds-checked; callers chain it
    // first with &&. The command name is not counted, and parseLine has already turned away an
    // empty list, so size() - 1 cannot wrap.
    bool arity(std::size_t min, std::size_t max, std::string_view shape) {
        std::size_t n = words_.size() - 1;
        if (n >= min && n <= max) return true;
        return fail(std::string(name_) + " expects " + quoted(shape) + ", got " +
                    std::to_string(n) + (n == 1 ? " argument" : " arguments"));
    }

    bool number(std::size_t i, float& out) {
        double d;
        if (!real(i, d)) return false;
        out = float(d);
        // A finite double can still be too large for a float, 1e39 for one, so the narrowed value
        // is tested again.
        return std::isfinite(out) || fail("number out of range " + quoted(words_[i]));
    }

    bool seconds(std::size_t i, double& out) {
        if (!real(i, out)) return false;
        if (out < 0 || out > ScriptParser::kMaxSeconds)
            return fail(std::string(name_) + " seconds must be from 0 to 1000000, not " +
                        quoted(words_[i]));
        return true;
    }

    bool point(std::size_t i, engine::Vec2& out) {
        return number(i, out.x) && number(i + 1, out.y);
    }

    // Leaves the error text to the caller. The pointer check rejects trailing characters, as in
    // "12x"; an empty word, a value too big for int and a negative one fail too.
    bool whole(std::string_view w, int& out) {
        const char* end = w.data() + w.size();
        auto r = std::from_chars(w.data(), end, out);
        return r.ec == std::errc() && r.ptr == end && out >= 0;
    }

    // Returns false so that a check can end in `|| fail(...)`; the && chains stop there, and no
    // later check overwrites the text.
    bool fail(std::string problem) {
        problem_ = std::move(problem);
        return false;
    }

  private:
    bool real(std::size_t i, double& out) {
        std::string_view w = words_[i];
        if (!engine::DecimalText::read(w, out, true) || !std::isfinite(out))
            return fail("bad number " + quoted(w));
        return true;
    }

    std::string_view name_;
    const std::vector<std::string_view>& words_;
    std::string& problem_;
};

std::optional<Command::Kind> touchPhase(std::string_view name) {
    if (name == "down") return Command::Kind::Down;
    if (name == "move") return Command::Kind::Move;
    if (name == "up") return Command::Kind::Up;
    if (name == "cancel") return Command::Kind::Cancel;
    return std::nullopt;
}

// For "4/3" the first pass reads "4" and moves start past the slash to 2; the second finds no
// slash, reads "3" and ends. An empty part, as in "4/" or "4//3", is no whole number and fails the
// path.
bool parseTagPath(std::string_view text, std::vector<int>& tags, Reader& r) {
    tags.clear();
    std::size_t start = 0;
    while (true) {
        std::size_t slash = text.find('/', start);
        std::string_view part = text.substr(
            start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        int tag;
        if (!r.whole(part, tag))
            return r.fail("probe expects a tag path such as \"4/3\", not " + quoted(text));
        tags.push_back(tag);
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

bool endsWithPng(std::string_view f) {
    // A bare ".png" has no name before the ending and is refused.
    if (f.size() <= 4) return false;
    std::string_view ext = f.substr(f.size() - 4);
    return ext == ".png" || ext == ".PNG";
}

}  // namespace

std::string formatTagPath(const std::vector<int>& tags) {
    std::string s;
    for (int t : tags) s += (s.empty() ? "" : "/") + std::to_string(t);
    return s;
}

// Scales both points whatever the kind. Wheel notches are turns, not positions, and keep their
// values.
void Script::scale(float sx, float sy) {
    for (Command& c : commands) {
        c.point = {c.point.x * sx, c.point.y * sy};
        c.end = {c.end.x * sx, c.end.y * sy};
    }
}

// Fills a local command and moves it to `out` only on success, so Blank and Error leave `out` as
// it was. Command::line stays 0 here; ScriptStream sets it.
ScriptParser::LineResult ScriptParser::parseLine(std::string_view line, Command& out,
                                                 std::string& problem) {
    std::vector<std::string_view> w = words(line);
    if (w.empty()) return LineResult::Blank;
    std::string_view name = w[0];
    Reader r(name, w, problem);
    Command c;
    bool ok;
    if (name == "wait") {
        c.kind = Command::Kind::Wait;
        ok = r.arity(1, 1, "S") && r.seconds(1, c.seconds);
    } else if (name == "tap") {
        c.kind = Command::Kind::Tap;
        ok = r.arity(2, 2, "X Y") && r.point(1, c.point);
    } else if (auto phase = touchPhase(name)) {
        c.kind = *phase;
        // The ID is there only when w has four words; without it touchId stays 0, the finger that
        // ScriptRunner uses for tap and drag.
        ok = r.arity(2, 3, "X Y [ID]") && r.point(1, c.point);
        if (ok && w.size() == 4 && !r.whole(w[3], c.touchId))
            ok = r.fail("touch ID must be a whole number of 0 or more, not " + quoted(w[3]));
    } else if (name == "drag") {
        c.kind = Command::Kind::Drag;
        ok = r.arity(5, 5, "X0 Y0 X1 Y1 S") && r.point(1, c.point) && r.point(3, c.end) &&
             r.seconds(5, c.seconds);
    } else if (name == "wheel") {
        c.kind = Command::Kind::Wheel;
        ok = r.arity(4, 4, "X Y DX DY") && r.point(1, c.point) && r.point(3, c.notches);
    } else if (name == "ended") {
        c.kind = Command::Kind::Ended;
        ok = r.arity(1, 1, "play|record") &&
             (w[1] == "play" || w[1] == "record" ||
              r.fail("ended expects play or record, not " + quoted(w[1])));
        if (ok) c.ended = std::string(w[1]);
    } else if (name == "take") {
        c.kind = Command::Kind::Take;
        ok = r.arity(1, 1, "FILE.wav");
        if (ok) c.file = std::string(w[1]);
    } else if (name == "key") {
        c.kind = Command::Kind::KeyBack;
        ok = r.arity(1, 1, "back") &&
             (w[1] == "back" || r.fail("unknown key " + quoted(w[1]) + " (known: back)"));
    } else if (name == "app") {
        // The kind is set once the second word is known; the last `else if (ok)` keeps an arity
        // message from being replaced.
        ok = r.arity(1, 1, "background|foreground");
        if (ok && w[1] == "background")
            c.kind = Command::Kind::Background;
        else if (ok && w[1] == "foreground")
            c.kind = Command::Kind::Foreground;
        else if (ok)
            ok = r.fail("app expects background or foreground, not " + quoted(w[1]));
    } else if (name == "probe") {
        c.kind = Command::Kind::Probe;
        ok = r.arity(1, 1, "TAG/TAG/...") && parseTagPath(w[1], c.tags, r);
    } else if (name == "screenshot") {
        c.kind = Command::Kind::Screenshot;
        ok = r.arity(1, 1, "FILE.png") &&
             (endsWithPng(w[1]) ||
              r.fail("screenshot expects a file name ending in .png, not " + quoted(w[1])));
        if (ok) c.file = std::string(w[1]);
    } else if (name == "scene") {
        c.kind = Command::Kind::ShowScene;
        ok = r.arity(1, 1, "N") &&
             ((r.whole(w[1], c.scene) && c.scene >= 1 && c.scene <= kSceneLayers) ||
              r.fail("scene expects a scene layer number from 1 to " +
                     std::to_string(kSceneLayers) + ", not " + quoted(w[1])));
    } else {
        ok = r.fail("unknown command " + quoted(name));
    }
    if (!ok) return LineResult::Error;
    out = std::move(c);
    return LineResult::Command;
}

// `out` is replaced only once every line has been read without error; on failure it keeps its old
// contents.
bool ScriptParser::parse(std::string_view text, std::string_view fileName, Script& out,
                         std::string& error) {
    Script script;
    if (!forEach(
            text, fileName,
            [&](Command&& c) {
                script.commands.push_back(std::move(c));
                return true;
            },
            error))
        return false;
    out = std::move(script);
    return true;
}

namespace {

// When `each` stops the reading, the result is true and `error` is untouched, though later lines
// were not looked at. Otherwise the stream's error is copied, which empties `error` if every line
// was good.
bool drain(ScriptStream& stream, const std::function<bool(Command&&)>& each, std::string& error) {
    Command c;
    while (stream.next(c))
        if (!each(std::move(c))) return true;
    error = stream.error();
    return error.empty();
}

}  // namespace

bool ScriptParser::forEach(std::string_view text, std::string_view fileName,
                           const std::function<bool(Command&&)>& each, std::string& error) {
    ScriptStream stream(text, std::string(fileName));
    return drain(stream, each, error);
}

bool ScriptParser::forEach(std::istream& in, std::string_view fileName,
                           const std::function<bool(Command&&)>& each, std::string& error) {
    ScriptStream stream(in, std::string(fileName));
    return drain(stream, each, error);
}

}  // namespace driver
