/*
 * Turns a take's 16-bit samples into an Ogg Vorbis stream in memory and back, and changes the rate
 * of a take. Encoding passes samples through the Vorbis analysis into packets, packets into Ogg
 * pages, and pages into the output bytes. Decoding runs the other way through vorbisfile, which
 * reads the bytes through callbacks on a small cursor. Encoding is mono, and decoding keeps the
 * first channel of whatever it is given. Both refuse rates outside kMinRate to kMaxRate, with the
 * reason in error.
 */
#include "platform/practicelog/TakeAudio.h"

#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace practicelog {

namespace {

void appendPage(std::vector<std::uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// The decoder reads from memory through these callbacks.
struct Reader {
    const std::vector<std::uint8_t>* bytes;
    // Stays between 0 and the size of bytes: readFn moves it by no more than what is left and
    // seekFn refuses anything outside. The subtraction in readFn relies on this, as it would wrap
    // round otherwise.
    std::size_t at = 0;
};

std::size_t readFn(void* into, std::size_t size, std::size_t count, void* source) {
    auto* r = static_cast<Reader*>(source);
    std::size_t want = size * count;
    std::size_t n = std::min(want, r->bytes->size() - r->at);
    std::memcpy(into, r->bytes->data() + r->at, n);
    r->at += n;
    // Counts items, not bytes, as fread does; 0 at the end of the data tells the decoder that
    // nothing is left.
    return size ? n / size : 0;
}

int seekFn(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<Reader*>(source);
    ogg_int64_t base = whence == SEEK_SET   ? 0
                       : whence == SEEK_CUR ? ogg_int64_t(r->at)
                                            : ogg_int64_t(r->bytes->size());
    ogg_int64_t to = base + offset;
    // The position just past the last byte is allowed, since a seek to the end followed by tellFn
    // is how the length is found.
    if (to < 0 || to > ogg_int64_t(r->bytes->size())) return -1;
    r->at = std::size_t(to);
    return 0;
}

long tellFn(void* source) {
    return long(static_cast<Reader*>(source)->at);
}

}  // namespace

std::vector<std::uint8_t> TakeAudio::encode(const TakeSound& sound, std::string& error) {
    std::vector<std::uint8_t> out;
    if (sound.rate < kMinRate || sound.rate > kMaxRate) {
        error = "a take at " + std::to_string(sound.rate) + " Hz (the store takes " +
                std::to_string(kMinRate) + " to " + std::to_string(kMaxRate) + ")";
        return out;
    }
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, 1, sound.rate, kQuality) != 0) {
        // The info structure has to be cleared even when the encoder refuses the settings.
        vorbis_info_clear(&info);
        error = "the Vorbis encoder refused " + std::to_string(sound.rate) + " Hz";
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);

    // A decoder needs these three packets, in this order, before any sound. The flush below forces
    // them out on pages of their own, so that the audio starts on a new page.
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    constexpr std::size_t kChunk = 4096;
    std::size_t at = 0;
    bool ended = false;
    while (!ended) {
        std::size_t n = std::min(kChunk, sound.samples.size() - at);
        if (n == 0) {
            // Writing 0 samples marks the end, and the loops below then drain what the encoder
            // still holds.
            vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
        } else {
            float** buffer = vorbis_analysis_buffer(&dsp, int(n));
            // Scales to the range the encoder expects: -32768 becomes -1.0 and 16384 becomes 0.5.
            for (std::size_t i = 0; i < n; ++i) buffer[0][i] = sound.samples[at + i] / 32768.0f;
            vorbis_analysis_wrote(&dsp, int(n));
            at += n;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page)) ended = true;
                }
            }
        }
        // Ends the loop even if no page with the end mark came out; the flush after it writes what
        // the stream still holds.
        if (n == 0) ended = true;
    }
    while (ogg_stream_flush(&stream, &page) != 0) appendPage(out, page);

    // Cleared in the reverse order of setting up, because the block refers to the dsp state and
    // that to the info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::optional<TakeSound> TakeAudio::decode(const std::vector<std::uint8_t>& bytes,
                                           std::string& error) {
    Reader reader{&bytes};
    OggVorbis_File file;
    // There is no close callback, as the bytes belong to the caller.
    ov_callbacks callbacks{readFn, seekFn, nullptr, tellFn};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis take";
        return std::nullopt;
    }
    vorbis_info* info = ov_info(&file, -1);
    TakeSound sound;
    sound.rate = info ? int(info->rate) : 0;
    const int channels = info ? info->channels : 0;
    if (sound.rate < kMinRate || sound.rate > kMaxRate || channels < 1) {
        ov_clear(&file);
        error = "an Ogg Vorbis take of an unusable shape";
        return std::nullopt;
    }
    std::vector<char> buffer(8192);
    int section = 0;
    std::size_t frameBytes = std::size_t(channels) * 2;
    std::vector<char> carry;  // a frame split between two reads
    for (;;) {
        long n = ov_read(&file, buffer.data(), int(buffer.size()), 0, 2, 1, &section);
        if (n == 0) break;
        if (n < 0) {
            if (n == OV_HOLE) continue;  // a gap in the stream: go on past it
            ov_clear(&file);
            error = "a damaged Ogg Vorbis take";
            return std::nullopt;
        }
        carry.insert(carry.end(), buffer.data(), buffer.data() + n);
        // Only complete frames are used. With two channels a frame is 4 bytes, so 10 bytes in
        // carry give 8 to use, and 2 wait for the next read.
        std::size_t whole = carry.size() / frameBytes * frameBytes;
        for (std::size_t i = 0; i < whole; i += frameBytes) {
            std::int16_t s;
            // Copies the first channel's sample and steps over the others. memcpy is used because
            // the bytes in a char buffer need not be aligned for a 16-bit read.
            std::memcpy(&s, carry.data() + i, 2);
            sound.samples.push_back(s);
        }
        carry.erase(carry.begin(), carry.begin() + std::ptrdiff_t(whole));
    }
    ov_clear(&file);
    return sound;
}

// Interpolates linearly between neighbouring samples. With equal rates, or a rate of 0 or less on
// either side, the take comes back unchanged; an empty take only gets the new rate.
TakeSound TakeAudio::resample(const TakeSound& sound, int rate) {
    if (sound.rate == rate || sound.rate <= 0 || rate <= 0 || sound.samples.empty()) {
        TakeSound same = sound;
        if (rate > 0 && sound.samples.empty()) same.rate = rate;
        return same;
    }
    TakeSound out{rate, {}};
    // The length keeps the duration and is rounded down: 5 samples at 22050 Hz become 10 at 44100
    // Hz, with a step of 0.5.
    const std::size_t n = std::size_t(double(sound.samples.size()) * rate / sound.rate);
    out.samples.reserve(n);
    const double step = double(sound.rate) / rate;
    for (std::size_t i = 0; i < n; ++i) {
        const double at = double(i) * step;
        const std::size_t k = std::size_t(at);
        const double f = at - double(k);
        // The indexes are clamped because the last positions lie past the last pair: in that
        // example i = 9 gives 4.5, so a is sample 4 and b would be sample 5, which does not exist;
        // sample 4 is used twice. Between 100 and 200 with f = 0.5 the result is 150, and as it
        // lies between two samples it fits 16 bits.
        const double a = sound.samples[std::min(k, sound.samples.size() - 1)];
        const double b = sound.samples[std::min(k + 1, sound.samples.size() - 1)];
        out.samples.push_back(std::int16_t(std::lround(a + (b - a) * f)));
    }
    return out;
}

}  // namespace practicelog
