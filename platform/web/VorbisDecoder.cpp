/*
 * Turns a whole Ogg Vorbis file held in memory into rows of float samples by way of stb_vorbis,
 * whose implementation is compiled in here. Decoding opens the stream, checks its header, then
 * pulls chunks until none come, appending each to the result and giving up once the length limit
 * would be passed. A small owner closes the decoder on whichever return is taken, and each refusal
 * leaves its reason in the error string.
 */
#include "platform/web/VorbisDecoder.h"

#include <climits>

// The decoder is a single file that carries its implementation; it is not ours to keep
// warning-free.
#define STB_VORBIS_NO_STDIO 1
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#pragma GCC diagnostic ignored "-Wshadow"
#include <stb_vorbis.h>
#pragma GCC diagnostic pop

namespace web {

namespace {

// Closes the decoder when decode returns, early refusals included. It may hold the null of a
// failed open, and then closes nothing. Copying is deleted because two owners would close one
// decoder twice.
class Stream {
  public:
    explicit Stream(stb_vorbis* v) : v_(v) {}
    ~Stream() {
        if (v_) stb_vorbis_close(v_);
    }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    stb_vorbis* get() const { return v_; }

  private:
    stb_vorbis* v_;
};

}  // namespace

std::optional<DecodedSound> VorbisDecoder::decode(std::string_view bytes, std::string& error,
                                                  double maxSeconds) {
    // The decoder takes the length as an int, so a larger size would be narrowed to a wrong one by
    // the cast below.
    if (bytes.size() > std::size_t(INT_MAX)) {
        error = "too large";
        return std::nullopt;
    }
    int code = 0;
    Stream stream(stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                         int(bytes.size()), &code, nullptr));
    if (!stream.get()) {
        error = "not Ogg Vorbis (decoder error " + std::to_string(code) + ")";
        return std::nullopt;
    }
    stb_vorbis_info info = stb_vorbis_get_info(stream.get());
    if (info.channels < 1 || info.channels > kMaxChannels || info.sample_rate < 1) {
        error = "unsupported stream (" + std::to_string(info.channels) + " channels, " +
                std::to_string(info.sample_rate) + " Hz)";
        return std::nullopt;
    }
    DecodedSound sound;
    sound.rate = int(info.sample_rate);
    sound.channels.resize(std::size_t(info.channels));
    // Counts frames, not samples over all channels: 600 s at 44100 Hz allows 26460000, in mono and
    // stereo alike.
    const std::size_t limit = std::size_t(maxSeconds * info.sample_rate);
    // The length the last page gives is only a hint for the first allocation: a damaged
    // file may claim anything, so the bound is checked on what really decodes.
    unsigned hint = stb_vorbis_stream_length_in_samples(stream.get());
    if (hint > 0 && hint <= limit)
        for (auto& c : sound.channels) c.reserve(hint);

    constexpr int kChunk = 4096;
    std::vector<std::vector<float>> chunk(sound.channels.size(), std::vector<float>(kChunk));
    std::vector<float*> rows;
    for (auto& c : chunk) rows.push_back(c.data());
    for (;;) {
        int got = stb_vorbis_get_samples_float(stream.get(), info.channels, rows.data(), kChunk);
        if (got <= 0) break;
        // Tested before appending, so the rows never grow past the limit; a stream of exactly that
        // length still passes.
        if (sound.frames() + std::size_t(got) > limit) {
            error = "longer than " + std::to_string(int(maxSeconds)) + " s";
            return std::nullopt;
        }
        for (std::size_t c = 0; c < chunk.size(); ++c)
            sound.channels[c].insert(sound.channels[c].end(), chunk[c].begin(),
                                     chunk[c].begin() + got);
    }
    if (sound.frames() == 0) {
        error = "no samples";
        return std::nullopt;
    }
    return sound;
}

}  // namespace web
