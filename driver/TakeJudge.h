#pragma once

#include <optional>
#include <string>

#include "driver/Recitations.h"
#include "practice/TakeResult.h"

namespace driver {

// Holds take files (WAV) against the recitations of an asset pack, for --assess and the
// script's `take FILE.wav`. One thread at a time.
class TakeJudge {
  public:
    // Takes are minutes at most; a file far larger is no take (a 600 s stereo 16-bit
    // 48000 Hz file is 110 MiB).
    static constexpr std::uintmax_t kMaxFileBytes = 128ull << 20;

    TakeJudge(const engine::AssetFiles& assets, engine::Log& log) : recitations_(assets, log) {}

    // The result, or nothing with one line in `error`: "TAKE: why" when the file is not a
    // WAV file it can read, "passage N: why" when the passage is not the pack's or its
    // recording is missing.
    [[nodiscard]] std::optional<practice::TakeResult> judge(const std::string& takePath,
                                                            int passage, std::string& error);

  private:
    Recitations recitations_;
};

}  // namespace driver
