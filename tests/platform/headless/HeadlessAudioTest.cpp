#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/OggLength.h"
#include "tests/support/TempDir.h"

namespace {

// One Ogg page: header, a segment table for one packet, the packet.
std::string oggPage(std::uint64_t granule, const std::string& packet) {
    std::string page = "OggS";
    page += '\0';  // version
    page += '\0';  // flags
    for (int i = 0; i < 8; ++i) page += char(granule >> (8 * i));
    page += std::string(12, '\0');  // serial, sequence, checksum
    page += char(1);
    page += char(packet.size());
    return page + packet;
}

// A Vorbis stream of `samples` at `rate`: its identification header, one audio page.
std::string vorbis(std::uint32_t rate, std::uint64_t samples) {
    std::string id = "\x01vorbis";
    id += std::string(4, '\0');  // version
    id += char(1);               // channels
    for (int i = 0; i < 4; ++i) id += char(rate >> (8 * i));
    id += std::string(14, '\0');
    return oggPage(0, id) + oggPage(~std::uint64_t(0), "xx") + oggPage(samples, "audio") +
           oggPage(~std::uint64_t(0), "yy");
}

TEST(OggLength, LastPageSamplesOverTheRate) {
    struct Case {
        std::string bytes;
        std::optional<double> seconds;
    };
    std::string two = vorbis(22050, 44100);
    const Case cases[] = {
        {two, 2.0},
        {two.substr(0, two.size() - 5), 2.0},  // a cut last page leaves the one before
        {vorbis(48000, 12000), 0.25},
        {vorbis(0, 100), std::nullopt},
        {two.substr(0, 40), std::nullopt},  // the identification header cut short
        {"OggS", std::nullopt},
        {"RIFF....WAVEfmt ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bytes.size());
        EXPECT_EQ(headless::oggVorbisSeconds(c.bytes), c.seconds);
    }
}

class HeadlessEffects : public ::testing::Test {
  protected:
    HeadlessEffects() {
        std::ofstream(dir.path("two.ogg"), std::ios::binary) << vorbis(22050, 44100);
        std::ofstream(dir.path("odd.ogg"), std::ios::binary) << "not a sound";
    }
    headless::HeadlessOptions options() {
        headless::HeadlessOptions o;
        o.assetDir = dir.path();
        return o;
    }
    bool playing(std::uint32_t id) { return p.audio().activeEffects().count(id) == 1; }

    testsupport::TempDir dir{"primer-audio"};
    headless::HeadlessPlatform p{options()};
};

TEST_F(HeadlessEffects, EffectEndsAfterItsFilesPlayingTimeNotCountingPauses) {
    std::uint32_t once = p.audio().playEffect("two.ogg", false);
    std::uint32_t loop = p.audio().playEffect("two.ogg", true);
    std::uint32_t unknown = p.audio().playEffect("odd.ogg", false);
    std::uint32_t missing = p.audio().playEffect("missing.ogg", false);
    EXPECT_TRUE(playing(once));
    EXPECT_FALSE(playing(missing)) << "nothing to hear has ended at once";
    p.frames(60);
    p.audio().pauseAllEffects();
    p.frames(300);
    EXPECT_TRUE(playing(once)) << "paused, not ended";
    p.audio().resumeAllEffects();
    p.frames(59);
    EXPECT_TRUE(playing(once));
    p.frames(1);
    EXPECT_FALSE(playing(once));
    EXPECT_TRUE(playing(loop));
    EXPECT_TRUE(playing(unknown)) << "a length it cannot read plays until stopped";
    EXPECT_EQ(p.audio().effectsVolume(), 1.0f);
}

TEST_F(HeadlessEffects, ManyShortEffectsLeaveOnlyWhatStillPlays) {
    for (int i = 0; i < 10'000; ++i) {
        p.audio().playEffect("two.ogg", false);
        p.frames(1);
    }
    // Two seconds of effects, one a frame (the oldest may end on this very frame).
    EXPECT_GE(p.audio().activeEffects().size(), 119u);
    EXPECT_LE(p.audio().activeEffects().size(), 120u);
}

TEST(HeadlessRecords, ALongRunKeepsNoTraceLogOrHostCalls) {
    std::ostringstream out;
    headless::HeadlessOptions o;
    o.traceOut = &out;
    o.keepRecords = false;
    headless::HeadlessPlatform p(o);
    p.log().write("a line");
    p.javaHost().addMethod({"C", "m", "(Ljava/lang/String;)V"});
    p.javaHost().callStaticStringMethod({"C", "m", "(Ljava/lang/String;)V"}, "x");
    p.frames(1);
    EXPECT_EQ(out.str(), "0.000 log a line\n0.000 host m x\n") << "written at the frame's end";
    p.trace().event("probe", "1 missing");
    p.trace().flush();
    EXPECT_EQ(out.str(), "0.000 log a line\n0.000 host m x\n0.016 probe 1 missing\n");
    EXPECT_TRUE(p.trace().lines().empty());
    EXPECT_TRUE(p.log().lines().empty());
    EXPECT_TRUE(p.javaHost().calls().empty());
}

// Lines go out in blocks: the first block that cannot be written is found at the flush
// that writes it, and nothing is written after it.
TEST(TraceWriterOut, StopsAtTheFirstBlockThatCannotBeWritten) {
    std::ofstream full("/dev/full");
    headless::TraceWriter trace(&full, false);
    trace.event("log", "lost");
    EXPECT_FALSE(trace.failed()) << "not written before the flush";
    trace.flush();
    EXPECT_TRUE(trace.failed());
    EXPECT_EQ(trace.failure(), "No space left on device");
}

// A frame's lines reach the stream in one write at its end; a frame that traces more than
// a block writes a block as soon as it is full, so memory stays bounded.
TEST(TraceWriterOut, WritesAFrameAtItsEndAndAFullBlockAtOnce) {
    std::ostringstream out;
    headless::TraceWriter trace(&out, false);
    trace.event("log", "one");
    trace.event("log", "two");
    EXPECT_EQ(out.str(), "");
    trace.flush();
    EXPECT_EQ(out.str(), "0.000 log one\n0.000 log two\n");
    const std::string big(1000, 'x');
    const std::size_t line = big.size() + std::string("0.000 log \n").size();
    const std::size_t before = out.str().size();
    std::size_t lines = 0;
    while (out.str().size() == before) {
        trace.event("log", big);
        ASSERT_LT(++lines * line, headless::TraceWriter::kBlockBytes + line)
            << "a full block waits";
    }
    EXPECT_EQ(out.str().size() - before, lines * line) << "whole lines";
}

}  // namespace
