#pragma once

#include <cstddef>
#include <cstdint>

namespace desktop {

// The last step of the sound mix. The mixer adds music and effects at `1 / makeup` of
// their volume, so that their sum has room above it; this brings the sum back up to the
// volume asked for and, where it would pass `ceiling` (a fraction of full scale), turns
// the gain down just enough, at once, and lets it come back over `releaseSeconds`. A
// sound on its own is heard as loud as before, and a loud effect over loud music is
// never cut off flat at full scale.
class Limiter {
  public:
    Limiter(int sampleRate, int channels, float makeup = 2.0f, float ceiling = 0.97f,
            float releaseSeconds = 0.1f);

    // 16-bit samples, interleaved, in place.
    void process(std::int16_t* samples, std::size_t count);
    float gain() const { return gain_; }

  private:
    int channels_;
    float makeup_;
    float ceiling_;  // in sample units
    float release_;  // share of the way back to full gain per frame
    float gain_ = 1;
};

}  // namespace desktop
