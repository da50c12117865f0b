/*
 * Walks the chunks of a WAVE file held in memory, picks out the format and the sound, and converts
 * the samples to mono floats. The format is checked in full before decoding, because the frame
 * size and the scaling depend on it. Each refusal sets error and returns nothing; a successful
 * read leaves error untouched.
 */
#include "practice/WavReader.h"

#include <cstdint>

namespace practice {

namespace {

// The caller must make sure that four bytes exist from at. The uint8_t casts stop a negative char
// from spreading its sign into the higher bytes.
std::uint32_t le32(std::string_view b, std::size_t at) {
    return std::uint32_t(std::uint8_t(b[at])) | std::uint32_t(std::uint8_t(b[at + 1])) << 8 |
           std::uint32_t(std::uint8_t(b[at + 2])) << 16 |
           std::uint32_t(std::uint8_t(b[at + 3])) << 24;
}

std::uint16_t le16(std::string_view b, std::size_t at) {
    return std::uint16_t(std::uint8_t(b[at]) | std::uint8_t(b[at + 1]) << 8);
}

struct Format {
    std::uint16_t tag = 0;
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
};

// The format tag of plain PCM, and of the extensible form whose sub-format says PCM.
constexpr std::uint16_t kPcm = 1;
constexpr std::uint16_t kExtensible = 0xFFFE;

}  // namespace

std::optional<Pcm> WavReader::read(std::string_view bytes, std::string& error) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") {
        error = "not a WAV file";
        return std::nullopt;
    }
    std::optional<Format> format;
    std::string_view data;
    bool haveData = false;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = le32(bytes, at + 4);
        const std::size_t body = at + 8;
        const std::size_t available = bytes.size() - body;
        if (id == "fmt ") {
            if (size < 16 || available < 16) {
                error = "format chunk too short";
                return std::nullopt;
            }
            Format f;
            f.tag = le16(bytes, body);
            f.channels = le16(bytes, body + 2);
            f.rate = le32(bytes, body + 4);
            f.bits = le16(bytes, body + 14);
            // The extensible form keeps the real tag in the first two bytes of its GUID.
            if (f.tag == kExtensible && size >= 40 && available >= 40)
                f.tag = le16(bytes, body + 24);
            format = f;
        } else if (id == "data") {
            // A recorder that stopped without finishing its header leaves the size wrong:
            // the sound runs to the end of the file.
            data = bytes.substr(body, std::min<std::size_t>(size, available));
            haveData = true;
            // The walk ends at the sound, so a format chunk has to come before it.
            break;
        }
        // A chunk that claims more than is left has no successor to step to. What was found so far
        // then decides which error is given.
        if (size > available) break;
        // A chunk of size 5 therefore takes 6 bytes after its 8-byte header.
        at = body + size + (size & 1);  // chunks are padded to even sizes
    }
    if (!format) {
        error = "no format chunk";
        return std::nullopt;
    }
    if (!haveData) {
        error = "no data chunk";
        return std::nullopt;
    }
    const Format& f = *format;
    // An extensible tag whose chunk was under 40 bytes was left unresolved above and is refused
    // here.
    if (f.tag != kPcm) {
        error = "not integer PCM (format " + std::to_string(f.tag) + ")";
        return std::nullopt;
    }
    if (f.bits != 8 && f.bits != 16) {
        error = std::to_string(f.bits) + "-bit samples (8 or 16 only)";
        return std::nullopt;
    }
    if (f.channels != 1 && f.channels != 2) {
        error = std::to_string(f.channels) + " channels (mono or stereo only)";
        return std::nullopt;
    }
    if (f.rate < std::uint32_t(kMinRate) || f.rate > std::uint32_t(kMaxRate)) {
        error = std::to_string(f.rate) + " Hz (" + std::to_string(kMinRate) + " to " +
                std::to_string(kMaxRate) + " only)";
        return std::nullopt;
    }
    // The checks above make this 1, 2 or 4, so the division below never meets zero. An incomplete
    // last frame is dropped: 10 bytes of 16-bit stereo give 2 frames.
    const std::size_t frameBytes = std::size_t(f.channels) * (f.bits / 8);
    const std::size_t frames = data.size() / frameBytes;
    // Compared in frames, so the limit scales with the rate: 4,800,000 frames at 8000 Hz, and
    // exactly that many still pass.
    if (double(frames) > kMaxSeconds * f.rate) {
        error = "longer than " + std::to_string(int(kMaxSeconds)) + " s";
        return std::nullopt;
    }
    Pcm pcm;
    pcm.rate = int(f.rate);
    pcm.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        float sum = 0;
        for (std::size_t c = 0; c < f.channels; ++c) {
            const std::size_t at = i * frameBytes + c * (f.bits / 8);
            // 8-bit samples are centred on 128, so 0 gives -1 and 128 gives 0; 16-bit ones are
            // signed, and -32768 gives -1.
            sum += f.bits == 8 ? (float(std::uint8_t(data[at])) - 128.0f) / 128.0f
                               : float(std::int16_t(le16(data, at))) / 32768.0f;
        }
        // Averaging the channels keeps stereo in the same range as mono.
        pcm.samples[i] = sum / float(f.channels);
    }
    return pcm;
}

}  // namespace practice
