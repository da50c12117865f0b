#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace web {

// A sound decoded whole: one row of float samples (-1..1) per channel, all of one length,
// as the browser's audio buffers take them.
struct DecodedSound {
    int rate = 0;  // samples per second
    std::vector<std::vector<float>> channels;

    std::size_t frames() const { return channels.empty() ? 0 : channels.front().size(); }
    double seconds() const { return rate > 0 ? double(frames()) / rate : 0.0; }
};

// Decodes Ogg Vorbis inside the module, so a browser that cannot decode it itself plays the
// pack all the same. Refuses (nothing, and `error` says why) bytes that are not Ogg Vorbis,
// a stream with no samples or more than kMaxChannels channels, and one longer than
// `maxSeconds` (default kMaxSeconds), so a damaged or hostile file cannot make the module
// take gigabytes.
class VorbisDecoder {
  public:
    static constexpr int kMaxChannels = 8;
    static constexpr double kMaxSeconds = 600;

    [[nodiscard]] static std::optional<DecodedSound> decode(std::string_view bytes,
                                                            std::string& error,
                                                            double maxSeconds = kMaxSeconds);
};

}  // namespace web
