#pragma once

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "driver/Options.h"
#include "driver/RunTarget.h"
#include "driver/Script.h"

namespace driver {

// The `primer` program: reads the flags, loads the script (or the built-in walk), builds
// the run target, launches the app on it at trace time 0 and plays the script.
// Exit codes: 0 done, 1 a tour without a window or with a picture it could not save, or an
// incomplete asset pack checked with --check-assets, 2 bad flags or a bad script (nothing has run
// then), or a trace that could not be written (the run stops at the first lost line). A script file
// is read line by line twice, to check it whole and then to play it, so a long script takes no
// memory; a script from a pipe or a device is kept (up to its bound).
class Driver {
  public:
    static constexpr int kNoWindow = 1;
    static constexpr int kPicturesNotSaved = 1;  // the tour could not save every picture
    static constexpr int kAssetsIncomplete = 1;
    static constexpr int kUsageError = 2;

    Driver(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    int main(int argc, char** argv);
    int run(const std::vector<std::string>& args);

    // The target: a window unless --headless (or none can be opened: then headless, and
    // null for a tour, which needs one).
    std::unique_ptr<RunTarget> makeTarget(const Options& options, std::ostream* trace);

  private:
    // The built-in walk or tour into `script_`, or a script file's checked text into
    // `scriptText_`.
    [[nodiscard]] bool loadScript(const Options& options);
    [[nodiscard]] bool readScript(const std::string& path);
    // The script file's commands in order, from the file itself or from its kept text.
    [[nodiscard]] bool eachCommand(const std::string& path,
                                   const std::function<bool(Command&&)>& each, std::string& error);
    // --check-assets: the report on standard output.
    int checkAssets(const Options& options);
    // False when --trace names the script, the settings file or a file of the asset pack,
    // which the trace would overwrite before the run reads it; `why` then says which.
    [[nodiscard]] static bool traceMayBeWritten(const Options& options, std::string& why);
    // One line on standard error when the assets folder lacks files the screens name.
    void warnAboutMissingAssets(const std::string& dir);
    // The script, or in a window without one, the user's own input until it is closed.
    // False if the script could not be played to its end.
    [[nodiscard]] bool play(RunTarget& target, engine::Application& app, const Options& options);
    int fail(const std::string& message);
    // The user's practice log for a window run a person drives (see docs/driver.md).
    void defaultPracticeLog(Options& options);

    std::ostream& out_;
    std::ostream& err_;
    Script script_;
    std::string scriptText_;     // a script that is not a file, kept whole
    bool streamScript_ = false;  // a script file, read from disk as it plays
    bool picturesSaved_ = true;  // false once the tour lost a picture
};

}  // namespace driver
