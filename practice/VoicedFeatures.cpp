/*
 * Packs the cepstra of the chosen frames into one flat array, kCepstra floats per row, and centres
 * each coefficient on zero over those frames. Rows of different sounds can then be compared by
 * cepstralDistance without a constant offset between them.
 */
#include "practice/VoicedFeatures.h"

#include <cmath>

#include "practice/Thresholds.h"

namespace practice {

namespace t = thresholds;

const float* VoicedFeatures::row(std::size_t r) const {
    return values.data() + r * std::size_t(t::kCepstra);
}

VoicedFeatures VoicedFeatures::of(const Cepstra& cepstra,
                                  const std::vector<std::size_t>& voicedFrames) {
    VoicedFeatures out;
    out.frames = voicedFrames;
    const std::size_t n = voicedFrames.size();
    out.values.resize(n * std::size_t(t::kCepstra));
    std::vector<double> mean(std::size_t(t::kCepstra), 0.0);
    for (std::size_t r = 0; r < n; ++r) {
        const float* c = cepstra.row(voicedFrames[r]);
        for (int j = 0; j < t::kCepstra; ++j) {
            out.values[r * std::size_t(t::kCepstra) + std::size_t(j)] = c[j];
            mean[std::size_t(j)] += c[j];
        }
    }
    // With no voiced frames there is no mean to take; returning here avoids dividing by zero.
    if (n == 0) return out;
    for (double& m : mean) m /= double(n);
    for (std::size_t r = 0; r < n; ++r)
        for (int j = 0; j < t::kCepstra; ++j)
            out.values[r * std::size_t(t::kCepstra) + std::size_t(j)] -=
                float(mean[std::size_t(j)]);
    return out;
}

// Euclidean distance; both pointers must reach kCepstra floats, as those from row do.
float cepstralDistance(const float* a, const float* b) {
    float sum = 0;
    for (int j = 0; j < t::kCepstra; ++j) {
        const float d = a[j] - b[j];
        sum += d * d;
    }
    return std::sqrt(sum);
}

}  // namespace practice
