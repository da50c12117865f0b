#pragma once

#include <cstddef>
#include <vector>

#include "practice/FrontEnd.h"

namespace practice {

// The cepstra of a sound's voiced frames only, one row each, with their mean taken out
// (which removes the microphone's and the room's steady colour), and each row's frame.
struct VoicedFeatures {
    std::vector<float> values;
    std::vector<std::size_t> frames;  // the frame of each row

    std::size_t rows() const { return frames.size(); }
    const float* row(std::size_t r) const;

    [[nodiscard]] static VoicedFeatures of(const Cepstra& cepstra,
                                           const std::vector<std::size_t>& voicedFrames);
};

// The distance between two rows of cepstra.
float cepstralDistance(const float* a, const float* b);

}  // namespace practice
