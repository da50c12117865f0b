/*
 * Decodes Ogg Vorbis bytes from the demo pack to float samples and checks length, rate and
 * loudness, then feeds the decoder bytes it must refuse or can decode only in part. A refusal
 * gives no sound and puts the reason in the error string. Length is compared with the one
 * headless::oggVorbisSeconds works out from the same bytes, so the two backends agree on playing
 * time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless/OggLength.h"
#include "platform/web/VorbisDecoder.h"

namespace {

// A file that cannot be opened gives an empty string and no error, so a caller has to check for
// that itself.
std::string packFile(const std::string& name) {
    std::ifstream in(std::string(PRIMER_TEST_ASSETS) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

TEST(VorbisDecoder, DecodesThePackSoundsToTheirPlayingTime) {
    for (const char* name : {"app_bg.ogg", "title.ogg", "btn_click.ogg", "8.ogg"}) {
        SCOPED_TRACE(name);
        std::string bytes = packFile(name);
        ASSERT_FALSE(bytes.empty()) << "the demo pack is built before the tests";
        std::string error;
        auto sound = web::VorbisDecoder::decode(bytes, error);
        ASSERT_TRUE(sound) << error;
        EXPECT_EQ(sound->rate, 22050);
        // One channel is required before front() is taken below.
        ASSERT_EQ(sound->channels.size(), 1u);
        // The same length as the headless backend reads from the last page.
        EXPECT_NEAR(sound->seconds(), *headless::oggVorbisSeconds(bytes), 1e-3);
        const auto& s = sound->channels.front();
        // The largest absolute sample, whichever its sign. Lossy decoding can overshoot 1 a
        // little, hence the looser upper bound.
        float peak = 0;
        for (float v : s) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.01f) << "the samples are heard, not silence";
        EXPECT_LE(peak, 1.5f) << "samples are floats around -1..1, not 16-bit values";
    }
}

TEST(VorbisDecoder, RefusesWhatIsNotASoundItCanHold) {
    std::string good = packFile("0.ogg");  // about 9 s
    struct Case {
        std::string name, bytes;
        double maxSeconds;
        std::string error;
    };
    const Case cases[] = {
        {"empty", "", 600, "not Ogg Vorbis"},
        {"page tag only", "OggS", 600, "not Ogg Vorbis"},
        {"a wave file", "RIFF\x24\0\0\0WAVEfmt ", 600, "not Ogg Vorbis"},
        {"headers cut short", good.substr(0, 60), 600, "not Ogg Vorbis"},
        {"longer than the bound", good, 5, "longer than 5 s"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(web::VorbisDecoder::decode(c.bytes, error, c.maxSeconds));
        // Only the start is compared, as the message may go on with details: for "not Ogg Vorbis"
        // the first 14 characters count.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
    }
}

TEST(VorbisDecoder, ACutFileGivesWhatDecodesBeforeTheCut) {
    std::string good = packFile("0.ogg");
    std::string error;
    auto whole = web::VorbisDecoder::decode(good, error);
    auto half = web::VorbisDecoder::decode(good.substr(0, good.size() / 2), error);
    ASSERT_TRUE(whole && half) << error;
    EXPECT_GT(half->frames(), 0u);
    EXPECT_LT(half->frames(), whole->frames());
    // The last 4096 frames before the cut are left out, as they need not equal those of the whole
    // sound. The half must be longer than that for the range to be valid; half of about 9 s is.
    EXPECT_TRUE(std::equal(half->channels[0].begin(), half->channels[0].end() - 4096,
                           whole->channels[0].begin()));
}

}  // namespace
