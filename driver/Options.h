#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/PlatformSupply.h"

namespace driver {

// What the command line asked for. Empty strings mean "not given"; the driver fills in
// the defaults that depend on the machine (the settings file) itself.
struct Options {
    bool headless = false;
    int width = 1024;
    int height = 768;
    bool sizeGiven = false;  // --size: the window is the surface's size, not fitted to the display
    std::string assetDir;
    std::string settingsPath;
    std::uint32_t seed = 1;
    bool seedGiven = false;  // --seed was on the command line
    std::string scriptPath;
    // "-": standard output; empty: headless, standard output; in a window, no trace at all.
    std::string tracePath;
    int scene = 0;        // scene layer shown alone instead of the app's first screen; 0: none
    std::string tourDir;  // the built-in tour's screenshots go here; empty: no tour
    bool noHost = false;  // the Java host lacks the voice recorder: its calls are skipped
    std::string checkAssetsDir;  // check this asset pack and exit; empty: run the app
    std::string assessPath;      // hold this take (a WAV file) against --passage and exit
    int assessPassage = -1;      // --passage: the passage --assess judges by; -1: not given
    // The practice log's file; empty: none (headless), or the user's default in a window.
    std::string practicePath;
    std::string practiceReportDir;               // write the parents' page there and exit
    std::optional<std::int64_t> practiceKeep;    // mark this take kept and exit
    std::optional<std::int64_t> practiceDelete;  // delete this take's sound and exit
    bool help = false;
    // Not a flag: what the app's host hands over when a host process embeds the driver's
    // targets (its Java host, assets as bytes, its log); empty: the backend's own.
    engine::PlatformSupply supply;
};

// The flags and what each does with its value. Every flag is one row of one table, so a
// new flag is one more row (and, usually, one more field of Options).
class OptionParser {
  public:
    // Takes the value into the options; false for a bad value, with why in `error`.
    using Apply = std::function<bool(Options&, std::string_view value, std::string& error)>;
    struct Flag {
        std::string name;       // "--size"
        std::string valueName;  // "WxH"; empty for a flag without a value
        std::string alias;      // "-h"; empty for none
        std::string help;
        Apply apply;
        // Only a build with the window takes it; one without parses it (to refuse it with
        // why) but leaves it out of its help.
        bool needsWindow = false;
        std::string windowlessHelp = "";  // the help of a build without the window; "": `help`
        // Only a build with the practice log takes it (primer-headless, the build without
        // the window, leaves the log out too): left out of that build's help.
        bool needsPracticeLog = false;
    };

    OptionParser();

    // Reads arguments (without the program name). Both "--flag value" and "--flag=value".
    // On error, returns false and sets `error` to one line for the user.
    [[nodiscard]] bool parse(const std::vector<std::string>& args, Options& options,
                             std::string& error) const;
    // The help text of `program`; without a window (`primer-headless`) it lists only the
    // flags that build takes.
    std::string usage(std::string_view program, bool hasWindow = true) const;
    const std::vector<Flag>& flags() const { return flags_; }

  private:
    std::vector<Flag> flags_;
};

// Value readers the flags share: false for a bad value, with why in `error`.
[[nodiscard]] bool parseSize(std::string_view text, int& width, int& height, std::string& error);
[[nodiscard]] bool parseSeed(std::string_view text, std::uint32_t& seed, std::string& error);

// The per-user settings file: $XDG_CONFIG_HOME/primer/settings when that is an absolute
// path, else $HOME/.config/primer/settings; empty when neither can be used.
std::string defaultSettingsPath(const char* xdgConfigHome, const char* home);

// The per-user practice log: $XDG_DATA_HOME/primer/practice.sqlite3 when that is an absolute
// path, else $HOME/.local/share/primer/practice.sqlite3; empty when neither can be used.
std::string defaultPracticePath(const char* xdgDataHome, const char* home);

}  // namespace driver
