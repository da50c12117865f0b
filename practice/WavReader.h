#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "practice/Pcm.h"

namespace practice {

// Reads a RIFF WAVE file of integer PCM: 8-bit (unsigned) or 16-bit (signed, little
// endian), mono or stereo (mixed down to mono), 8000 to 48000 Hz. Anything else, a file
// cut inside its header, or one whose sound is longer than kMaxSeconds is refused: nothing,
// and `error` says why in a few words. Sound cut short is kept as far as it goes.
class WavReader {
  public:
    static constexpr int kMinRate = 8000;
    static constexpr int kMaxRate = 48000;
    // Ten minutes: a take is bounded far below this by its host; a file claiming more is
    // not a take.
    static constexpr double kMaxSeconds = 600;

    [[nodiscard]] static std::optional<Pcm> read(std::string_view bytes, std::string& error);
};

}  // namespace practice
