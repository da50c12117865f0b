/*
 * Turns command-line arguments into Options by way of one table of flags. The constructor fills
 * the table, parse looks each argument up in it and hands the value to that row's apply function,
 * and usage prints the same rows as help text. A failing apply supplies only the end of the
 * message, and parse puts the flag's name in front. Parsing stops at the first error, and whatever
 * earlier arguments set stays set. The two path functions work out per-user defaults from values
 * the caller passes in.
 */
#include "driver/Options.h"

#include <charconv>
#include <optional>

#include "app/design/PrimerNumbers.h"
#include "engine/base/Printable.h"

namespace driver {

namespace {

// Large enough for any real display, small enough that sizes multiply without overflow.
constexpr int kMaxSide = 16384;
constexpr int kSceneLayers = primer::PrimerNumbers::kSceneLayers;

// A value in an error line is made one line whatever it holds (a page's query value may
// hold line breaks).
using engine::quoted;

// Accepts the text only if from_chars uses up all of it, so "12x", "-1", "+1" and " 5" are
// refused. A number too large for 64 bits fails through r.ec, and one above max through the last
// test. After a failure out may still hold a number, 12 for "12x", so callers use it only when
// this returns true.
bool readUnsigned(std::string_view text, std::uint64_t max, std::uint64_t& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end && out <= max;
}

OptionParser::Apply text(std::string Options::*field) {
    return [field](Options& o, std::string_view v, std::string& error) {
        // An empty value, as in --assets=, is refused because an empty string in Options already
        // means that the flag was not given.
        if (v.empty()) {
            error = "needs a non-empty value";
            return false;
        }
        o.*field = std::string(v);
        return true;
    };
}

OptionParser::Apply set(bool Options::*field) {
    return [field](Options& o, std::string_view, std::string&) {
        o.*field = true;
        return true;
    };
}

OptionParser::Apply takeId(std::optional<std::int64_t> Options::*field) {
    return [field](Options& o, std::string_view v, std::string& error) {
        std::uint64_t id = 0;
        // INT64_MAX as the limit keeps the cast to a signed number below exact.
        if (!readUnsigned(v, INT64_MAX, id) || id == 0) {
            error =
                "expects a take's number, a whole number from 1, not \"" + std::string(v) + "\"";
            return false;
        }
        o.*field = std::int64_t(id);
        return true;
    };
}

}  // namespace

// Splits at the first x, so "1x2x3" leaves "2x3" for the height and fails. Width and height are
// written only after both have passed, so a bad size leaves the caller's values as they were. The
// limit also keeps both casts to int exact.
bool parseSize(std::string_view text, int& width, int& height, std::string& error) {
    auto x = text.find('x');
    std::uint64_t w = 0, h = 0;
    if (x == std::string_view::npos || !readUnsigned(text.substr(0, x), kMaxSide, w) ||
        !readUnsigned(text.substr(x + 1), kMaxSide, h) || w == 0 || h == 0) {
        error = "expects WxH, two whole numbers from 1 to " + std::to_string(kMaxSide) +
                " (such as 1024x768), not " + quoted(text);
        return false;
    }
    width = int(w);
    height = int(h);
    return true;
}

bool parseSeed(std::string_view text, std::uint32_t& seed, std::string& error) {
    std::uint64_t v = 0;
    // The limit is the largest 32-bit value, so the cast below loses nothing; 0 is a valid seed,
    // and 4294967296 is refused.
    if (!readUnsigned(text, UINT32_MAX, v)) {
        error = "expects a whole number from 0 to 4294967295, not " + quoted(text);
        return false;
    }
    seed = std::uint32_t(v);
    return true;
}

OptionParser::OptionParser() {
    // Rows are filled by position: name, value name, alias, help and apply, then the optional
    // needsWindow, windowlessHelp and needsPracticeLog. Rows that set the last of these therefore
    // spell out the two before it, and a member added in the middle of Flag would shift the values
    // after it. The order here is also the order of the help text.
    flags_ = {
        {"--headless", "", "", "no window and no sound device: the deterministic backends",
         set(&Options::headless), false, "implied: this build has only the deterministic backends"},
        {"--size", "WxH", "",
         "drawing surface and first window in pixels (default: a 1024x768 surface in the "
         "largest 4:3 window up to that size which fits the screen)",
         [](Options& o, std::string_view v, std::string& error) {
             // This is set before the value is checked, so it is true even after a bad size; parse
             // then fails as a whole.
             o.sizeGiven = true;
             return parseSize(v, o.width, o.height, error);
         },
         false, "drawing surface in pixels (default 1024x768)"},
        {"--assets", "DIR", "", "images, sounds, fonts and lrc.plist (default: the demo pack)",
         text(&Options::assetDir)},
        {"--settings", "FILE", "",
         "the persistent settings store (default: $XDG_CONFIG_HOME/primer/settings, or "
         "~/.config/primer/settings)",
         text(&Options::settingsPath)},
        {"--seed", "N", "",
         "seed of the random source (default 1; in a window the system's own, unless given "
         "or the tour runs)",
         [](Options& o, std::string_view v, std::string& error) {
             o.seedGiven = true;
             return parseSeed(v, o.seed, error);
         },
         false, "seed of the random source (default 1)"},
        {"--script", "FILE", "", "input commands; the program ends after the last one",
         text(&Options::scriptPath)},
        {"--trace", "FILE", "",
         "where the trace goes, - for standard output (default: standard output headless, "
         "nowhere in a window)",
         text(&Options::tracePath), false,
         "where the trace goes, - for standard output (default: standard output)"},
        {"--scene", "N", "",
         "show scene layer N (1 to " + std::to_string(kSceneLayers) +
             ") alone, on a scene named SampleLayerN",
         [](Options& o, std::string_view v, std::string& error) {
             std::uint64_t n = 0;
             // Zero needs its own test because a scene of 0 in Options stands for no scene at all.
             if (!readUnsigned(v, kSceneLayers, n) || n == 0) {
                 error = "expects a scene number from 1 to " + std::to_string(kSceneLayers) +
                         ", not " + quoted(v);
                 return false;
             }
             o.scene = int(n);
             return true;
         }},
        {"--tour", "DIR", "",
         "play the built-in tour in a window and save a screenshot of each screen in DIR",
         text(&Options::tourDir), true},
        {"--no-host", "", "",
         "run as if the app's Java host lacked the voice recorder: its commands are skipped",
         set(&Options::noHost)},
        {"--check-assets", "DIR", "",
         "list each file the screens need that DIR lacks or cannot use, then exit (0: the "
         "pack is complete, 1: it is not)",
         text(&Options::checkAssetsDir)},
        {"--assess", "TAKE.wav", "",
         "hold the take (8- or 16-bit PCM WAV) against the recitation of --passage, print the "
         "result as one JSON line and exit; runs no app and writes no settings",
         text(&Options::assessPath)},
        {"--passage", "N", "", "the passage (0 is the first) that --assess judges the take by",
         [](Options& o, std::string_view v, std::string& error) {
             std::uint64_t n = 0;
             // Zero passes here, unlike in --scene, because passages count from 0 and -1 is what
             // marks a missing --passage. The limit, 1048576, fits in an int, so the cast below is
             // exact.
             if (!readUnsigned(v, 1u << 20, n)) {
                 error = "expects a passage number from 0, not \"" + std::string(v) + "\"";
                 return false;
             }
             o.assessPassage = int(n);
             return true;
         }},
        {"--practice", "FILE", "",
         "the practice log: each take with its passage, time, result and sound (default in a "
         "window: $XDG_DATA_HOME/primer/practice.sqlite3, or "
         "~/.local/share/primer/practice.sqlite3; headless: none)",
         text(&Options::practicePath), false, "", true},
        {"--practice-report", "DIR", "",
         "write the parents' page of the practice log (DIR/index.html, its takes and a CSV), "
         "print its path and exit",
         text(&Options::practiceReportDir), false, "", true},
        {"--practice-keep", "ID", "", "mark take ID of the practice log kept, then exit",
         takeId(&Options::practiceKeep), false, "", true},
        {"--practice-delete", "ID", "",
         "delete the sound of take ID of the practice log, then exit",
         takeId(&Options::practiceDelete), false, "", true},
        {"--help", "", "-h", "this text", set(&Options::help)},
    };
}

bool OptionParser::parse(const std::vector<std::string>& args, Options& options,
                         std::string& error) const {
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view arg = args[i];
        std::optional<std::string_view> inlineValue;
        // Only arguments that start with two dashes are split, and at the first equals sign:
        // --trace=a=b gives the value a=b, while -h=1 stays whole and is reported as an unknown
        // flag.
        if (auto eq = arg.find('='); arg.starts_with("--") && eq != std::string_view::npos) {
            inlineValue = arg.substr(eq + 1);
            arg = arg.substr(0, eq);
        }
        const Flag* flag = nullptr;
        for (const Flag& f : flags_)
            if (f.name == arg || (!f.alias.empty() && f.alias == arg)) flag = &f;
        if (!flag) {
            error = arg.starts_with("-") ? "unknown flag " + std::string(arg)
                                         : "unexpected argument " + quoted(arg);
            return false;
        }
        std::string_view value;
        if (flag->valueName.empty()) {
            // A flag without a value refuses --headless=1 here. Written as --headless 1, the 1 is
            // left for the next turn of the loop, which reports it as an unexpected argument.
            if (inlineValue) {
                error = flag->name + " takes no value";
                return false;
            }
        } else if (inlineValue) {
            // A value given inline is taken as it stands, so --trace=--x names a file called --x.
            // The separate form below refuses two leading dashes but allows one, which lets
            // --trace - reach standard output.
            value = *inlineValue;
        } else if (i + 1 < args.size() && !args[i + 1].starts_with("--")) {
            // A following flag is a forgotten value, not a file called "--trace".
            value = args[++i];
        } else {
            error = flag->name + " needs a value: " + flag->name + " " + flag->valueName;
            return false;
        }
        std::string problem;
        // Repeated flags are not an error: each apply overwrites the field again, so with --seed 1
        // --seed 2 the seed is 2.
        if (!flag->apply(options, value, problem)) {
            error = flag->name + " " + problem;
            return false;
        }
    }
    return true;
}

std::string OptionParser::usage(std::string_view program, bool hasWindow) const {
    std::string text = "usage: " + std::string(program) + " [flags]\n\nflags:\n";
    for (const Flag& f : flags_) {
        // Leaving a row out of the help does not stop parse from accepting it, since parse never
        // looks at these two marks.
        if ((f.needsWindow || f.needsPracticeLog) && !hasWindow) continue;
        std::string left = "  " + (f.alias.empty() ? "" : f.alias + ", ") + f.name +
                           (f.valueName.empty() ? "" : " " + f.valueName);
        // Pads the left column to 20 characters but never cuts it: "  --size WxH" has 12 and gains
        // 8 spaces, while "  --practice-report DIR" has 23 and pushes its help text to the right.
        if (left.size() < 20) left.resize(20, ' ');
        text +=
            left + " " + (hasWindow || f.windowlessHelp.empty() ? f.help : f.windowlessHelp) + "\n";
    }
    if (!hasWindow) {
        text +=
            "\nThis build has no window: every run is headless, and without --script the "
            "driver runs a short\nbuilt-in walk through the home screen and the chapter "
            "map.\nSee docs/driver.md for the script and trace formats.\n";
        return text;
    }
    text +=
        "\nWithout --script a window lets the user drive the app until it is closed; headless "
        "(or without a display)\nthe driver runs a short built-in walk through the home screen "
        "and the chapter map.\nSee docs/driver.md for the script and trace formats.\n";
    return text;
}

std::string defaultSettingsPath(const char* xdgConfigHome, const char* home) {
    // A relative XDG_CONFIG_HOME is invalid by that convention and must be ignored.
    if (xdgConfigHome && xdgConfigHome[0] == '/')
        return std::string(xdgConfigHome) + "/primer/settings";
    if (home && home[0] == '/') return std::string(home) + "/.config/primer/settings";
    return {};
}

std::string defaultPracticePath(const char* xdgDataHome, const char* home) {
    // Testing the first character also turns away an empty variable. With an empty xdgDataHome and
    // a home of /home/u, the result is /home/u/.local/share/primer/practice.sqlite3.
    if (xdgDataHome && xdgDataHome[0] == '/')
        return std::string(xdgDataHome) + "/primer/practice.sqlite3";
    if (home && home[0] == '/') return std::string(home) + "/.local/share/primer/practice.sqlite3";
    return {};
}

}  // namespace driver
