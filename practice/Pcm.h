#pragma once

#include <cstddef>
#include <vector>

namespace practice {

// One channel of sound as samples from -1 to 1 at `rate` samples a second.
struct Pcm {
    int rate = 0;
    std::vector<float> samples;

    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0.0; }
};

}  // namespace practice
