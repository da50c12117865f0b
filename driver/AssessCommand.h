#pragma once

#include <ostream>

#include "driver/Options.h"

namespace driver {

// --assess TAKE.wav --passage N [--assets DIR]: holds a take against a passage's
// recitation and prints the result as one JSON line; runs no app and writes no settings.
// Exit 0 with the line on `out`; 2 with one line on `err` when the take is not a WAV file
// it can read, the passage is not one of the pack's or its recording is missing.
class AssessCommand {
  public:
    static constexpr int kBadInput = 2;

    static int run(const Options& options, std::ostream& out, std::ostream& err);
};

}  // namespace driver
