#pragma once

#include <cstddef>
#include <vector>

namespace practice {

// A run of frames, first to last inclusive.
struct FrameRun {
    std::size_t first = 0;
    std::size_t last = 0;

    std::size_t length() const { return last - first + 1; }
};

// Voice activity from frame energies: which frames carry speech, and the runs they form.
// See Thresholds.h for the floor, the bridged gaps and the shortest run.
class Voicing {
  public:
    [[nodiscard]] static std::vector<bool> voicedFrames(const std::vector<float>& energyDb);
    [[nodiscard]] static std::vector<FrameRun> runs(const std::vector<bool>& voiced);
    // The indices of the voiced frames, in order.
    [[nodiscard]] static std::vector<std::size_t> indices(const std::vector<bool>& voiced);
};

}  // namespace practice
