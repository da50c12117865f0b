#pragma once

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
// Exit codes: 0 done, 2 bad flags or a bad script (nothing has run then).
class Driver {
  public:
    static constexpr int kUsageError = 2;

    Driver(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    int main(int argc, char** argv);
    int run(const std::vector<std::string>& args);

  private:
    bool loadScript(const Options& options, Script& script);
    bool resolvePaths(Options& options);
    // Where a windowed backend plugs in; for now every run is headless.
    std::unique_ptr<RunTarget> makeTarget(const Options& options, std::ostream* trace);
    int fail(const std::string& message);

    std::ostream& out_;
    std::ostream& err_;
};

}  // namespace driver
