#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace practicelog {

// A take's sound: 16-bit mono samples at `rate` Hz.
struct TakeSound {
    int rate = 0;
    std::vector<std::int16_t> samples;

    double seconds() const { return rate > 0 ? double(samples.size()) / rate : 0.0; }
};

// Takes are kept as Ogg Vorbis, mono, at a quality tuned for a voice: about 30 kbit/s at
// 44100 Hz (a 60 s take is about 230 KB), which any browser with Vorbis plays and the
// store decodes again for playback.
class TakeAudio {
  public:
    // Vorbis quality, -0.1 (smallest) to 1.0; -0.1 still keeps a child's voice clear.
    static constexpr float kQuality = -0.1f;
    static constexpr int kMinRate = 8000;
    static constexpr int kMaxRate = 48000;

    // The Ogg Vorbis file of `sound`; empty, with why in `error`, for a rate outside
    // kMinRate..kMaxRate or when the encoder refuses.
    [[nodiscard]] static std::vector<std::uint8_t> encode(const TakeSound& sound,
                                                          std::string& error);
    // The samples of an Ogg Vorbis file (the first channel of a stereo one); empty, with
    // why in `error`, when the bytes are not one.
    [[nodiscard]] static std::optional<TakeSound> decode(const std::vector<std::uint8_t>& bytes,
                                                         std::string& error);
    // `sound` at `rate` Hz (linear between samples: a voice take played back, not music).
    static TakeSound resample(const TakeSound& sound, int rate);
};

}  // namespace practicelog
