#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "practice/Pcm.h"
#include "practice/Recitation.h"
#include "practice/TakeResult.h"

namespace practice {

// Holds a take against a passage's recitation. Pure: the same take and recitation give
// the same result on any thread; the recitation is only read, so one may serve many takes
// at once.
class TakeAssessor {
  public:
    // A take longer than this is judged on its first kMaxTakeSeconds: a host stops a
    // recording well before (60 s today).
    static constexpr double kMaxTakeSeconds = 120;

    [[nodiscard]] static TakeResult assess(const Recitation& recitation, const Pcm& take,
                                           int passage);
    // The same for 16-bit samples as the hosts record them (only the first kMaxTakeSeconds
    // of them are read).
    [[nodiscard]] static TakeResult assess16(const Recitation& recitation,
                                             const std::int16_t* samples, std::size_t count,
                                             int rate, int passage);
};

}  // namespace practice
