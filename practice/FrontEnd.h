#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "practice/Pcm.h"

namespace practice {

// Cepstra of a sound's frames under one spectral stretch: frame i's coefficients are
// row(i), thresholds::kCepstra of them.
struct Cepstra {
    double stretch = 1;
    std::vector<float> values;

    std::size_t frames() const;
    const float* row(std::size_t frame) const;
};

// A sound cut into 25 ms frames every 10 ms: each frame's energy in dB (of full scale) and
// its mel band energies under each stretch asked for. A stretch s reads the sound's
// spectrum at s times the frequencies of the plain bands, so a voice s times higher is
// described as the plain one.
struct Frames {
    double hopSeconds = 0;  // the real hop, whole samples at the sound's rate
    std::vector<float> energyDb;
    std::vector<double> stretches;
    std::vector<std::vector<float>> mel;  // per stretch: thresholds::kMelBands a frame

    std::size_t count() const { return energyDb.size(); }
    // Where frame i starts and ends, in seconds of the sound.
    double startOf(std::size_t frame) const { return double(frame) * hopSeconds; }
    double endOf(std::size_t frame) const;
};

class FrontEnd {
  public:
    [[nodiscard]] static Frames analyse(const Pcm& pcm, std::span<const double> stretches);
    // The mean band energies of the frames that are not `voiced` under stretch `index`: the
    // steady noise of the room (zeros when every frame is voiced).
    [[nodiscard]] static std::vector<double> quietBands(const Frames& frames, std::size_t index,
                                                        const std::vector<bool>& voiced);
    // The mean band energies of the `voiced` frames under stretch `index`.
    [[nodiscard]] static std::vector<double> voicedBands(const Frames& frames, std::size_t index,
                                                         const std::vector<bool>& voiced);
    // Cepstra of `rows` rows of band energies (thresholds::kMelBands a row), each band taken
    // as gain * energy + added[band] before its logarithm: a clean sound made to sound as
    // loud and as noisy as a take.
    [[nodiscard]] static Cepstra cepstra(const std::vector<float>& bands, std::size_t rows,
                                         double gain, const std::vector<double>& added);
};

}  // namespace practice
