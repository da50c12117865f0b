/*
 * Checks how the bytes of a WAV file become mono float samples and a rate, and which input is
 * turned down with which message. The tests take a well-formed file from wavBytes and pass it on
 * as built, or first cut, patch or extend it at fixed header offsets. On refusal the result of
 * read tests false and the error string holds the reason.
 */
#include "practice/WavReader.h"

#include <gtest/gtest.h>

#include "tests/support/SyntheticTakes.h"

using practice::WavReader;
using testsupport::wavBytes;

namespace {

TEST(WavReader, ReadsEightAndSixteenBitMonoAndStereoToMono) {
    std::string error;
    auto mono16 = WavReader::read(wavBytes(22050, 1, 16, {0, 16384, -32768, 32767}), error);
    ASSERT_TRUE(mono16) << error;
    EXPECT_EQ(mono16->rate, 22050);
    // Exact comparison works because a 16-bit value over 32768 fits a float without rounding:
    // 16384 / 32768 is 0.5.
    EXPECT_EQ(mono16->samples, (std::vector<float>{0.0f, 0.5f, -1.0f, 32767 / 32768.0f}));

    // Stereo is mixed down: the mean of each pair.
    auto stereo16 = WavReader::read(wavBytes(48000, 2, 16, {16384, 0, -16384, -16384}), error);
    ASSERT_TRUE(stereo16) << error;
    EXPECT_EQ(stereo16->samples, (std::vector<float>{0.25f, -0.5f}));

    auto mono8 = WavReader::read(wavBytes(8000, 1, 8, {0, 64, -128}), error);
    ASSERT_TRUE(mono8) << error;
    EXPECT_EQ(mono8->rate, 8000);
    // Eight-bit values scale by 128, so 64 gives 0.5 and -128 gives -1.
    EXPECT_EQ(mono8->samples, (std::vector<float>{0.0f, 0.5f, -1.0f}));
}

TEST(WavReader, SkipsOtherChunksAndKeepsWhatACutFileHolds) {
    std::string w = wavBytes(16000, 1, 16, {100, 200, 300});
    // A LIST chunk of odd size (padded) between the format and the data.
    const std::string list = std::string("LIST") + char(3) + '\0' + '\0' + '\0' + "abc" + '\0';
    // The 12-byte RIFF header and the 24-byte format chunk end at offset 36.
    w.insert(36, list);
    std::string error;
    auto pcm = WavReader::read(w, error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->samples.size(), 3u);
    // A recorder that died left the data's size at its maximum: the samples there are kept,
    // and half a sample at the end is dropped.
    std::string cut = wavBytes(16000, 1, 16, {1, 2, 3});
    // The data size sits at offset 40, low byte first: it now claims 0x7FFFFFFF bytes, while 5
    // remain after the pop, two samples and a half.
    cut.replace(40, 4, "\xff\xff\xff\x7f");
    cut.pop_back();
    pcm = WavReader::read(cut, error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_EQ(pcm->samples.size(), 2u);
    // No samples at all is a take too (an empty one).
    pcm = WavReader::read(wavBytes(16000, 1, 16, {}), error);
    ASSERT_TRUE(pcm) << error;
    EXPECT_TRUE(pcm->samples.empty());
}

TEST(WavReader, RefusesWhatIsNotIntegerPcmItCanRead) {
    // Overwrites one 16-bit header field, low byte first: offset 20 is the format tag, 22 the
    // channel count, 34 the bits per sample.
    auto withFormat = [](int offset, std::uint16_t value) {
        std::string w = wavBytes(22050, 1, 16, {1, 2});
        w[std::size_t(offset)] = char(value & 0xFF);
        w[std::size_t(offset) + 1] = char(value >> 8);
        return w;
    };
    struct Case {
        const char* name;
        std::string bytes;
        const char* error;
    };
    // The cuts fall after the RIFF header, 10 bytes into the 16-byte format body, and right behind
    // the format chunk.
    const Case cases[] = {
        {"empty", "", "not a WAV file"},
        {"ogg", "OggS" + std::string(40, '\0'), "not a WAV file"},
        {"header only", wavBytes(22050, 1, 16, {}).substr(0, 12), "no format chunk"},
        {"cut in the format", wavBytes(22050, 1, 16, {}).substr(0, 30), "format chunk too short"},
        {"no data", wavBytes(22050, 1, 16, {}).substr(0, 36), "no data chunk"},
        {"float samples", withFormat(20, 3), "not integer PCM (format 3)"},
        {"24-bit", withFormat(34, 24), "24-bit samples (8 or 16 only)"},
        {"six channels", withFormat(22, 6), "6 channels (mono or stereo only)"},
        {"no channels", withFormat(22, 0), "0 channels (mono or stereo only)"},
        {"4000 Hz", wavBytes(4000, 1, 16, {1}), "4000 Hz (8000 to 48000 only)"},
        {"96000 Hz", wavBytes(96000, 1, 16, {1}), "96000 Hz (8000 to 48000 only)"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(WavReader::read(c.bytes, error)) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

}  // namespace
