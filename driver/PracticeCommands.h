#pragma once

#include <cstdint>
#include <ostream>

#include "driver/Options.h"

namespace driver {

// The commands on the practice log that run no app: --practice-report DIR writes the
// parents' page and prints its path; --practice-keep ID and --practice-delete ID mark a
// take kept or delete its sound (the page's buttons show these). The log is --practice
// FILE or the user's default. Exit 0, or 2 with one line on `err` when the log cannot be
// read (or written) or DIR cannot be written. `nowMs`: the page's time.
class PracticeCommands {
  public:
    static constexpr int kFailed = 2;

    static bool asked(const Options& options) {
        return !options.practiceReportDir.empty() || options.practiceKeep || options.practiceDelete;
    }
    static int run(const Options& options, std::int64_t nowMs, std::ostream& out,
                   std::ostream& err);
};

}  // namespace driver
