/*
 * Finds the loudest sample of each frame, lowers a running gain if that peak times the makeup
 * would pass the ceiling, and scales the frame by both; the gain carries over between calls, so
 * one stream's blocks must come in order.
 */
#include "platform/desktop/Limiter.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace desktop {

Limiter::Limiter(int sampleRate, int channels, float makeup, float ceiling, float releaseSeconds)
    : channels_(std::max(1, channels)),
      makeup_(makeup),
      ceiling_(ceiling * 32767.0f),
      release_(1.0f - std::exp(-1.0f / (std::max(releaseSeconds, 1e-4f) * float(sampleRate)))) {}

void Limiter::process(std::int16_t* samples, std::size_t count) {
    std::size_t n = std::size_t(channels_);
    for (std::size_t frame = 0; frame + n <= count; frame += n) {
        // One gain for every channel of a frame keeps the stereo picture where it was.
        int peak = 0;
        for (std::size_t c = 0; c < n; ++c)
            peak = std::max(peak, std::abs(int(samples[frame + c])));
        float loud = float(peak) * makeup_;
        float allowed = loud > ceiling_ ? ceiling_ / loud : 1.0f;
        // The smaller value wins, so the gain drops within one frame but climbs back gradually.
        // With the defaults ceiling_ is about 31784: a peak of 20000 gives loud 40000 and a gain
        // near 0.795.
        gain_ = std::min(allowed, gain_ + (1.0f - gain_) * release_);
        float g = makeup_ * gain_;
        for (std::size_t c = 0; c < n; ++c) {
            float v = std::clamp(float(samples[frame + c]) * g, -32768.0f, 32767.0f);
            samples[frame + c] = std::int16_t(std::lround(v));
        }
    }
}

}  // namespace desktop
