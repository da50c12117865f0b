/*
 * Checks the demo pack's sounds and passage texts. One test measures each sound file that the
 * manifest lists, by reading its Ogg pages directly instead of decoding it, and holds the length
 * to limits set by the entry's recipe. Another reads only the manifest, for the music and the
 * numbering of the recitations, and the last reads only the text file with its passages and
 * chapters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/tools/PackFiles.h"
#include "tools/PassageFile.h"
#include "tools/SoundManifest.h"

namespace fs = std::filesystem;
using tools::SoundEntry;

namespace {

using packfiles::readAll;

// Length in seconds of an Ogg Vorbis file: the last page's granule position over the
// sample rate of the identification header; negative if it is not Ogg Vorbis.
double vorbisSeconds(const std::vector<unsigned char>& d) {
    static const unsigned char id[] = {1, 'v', 'o', 'r', 'b', 'i', 's'};
    // The 64 bytes cover the search window below and keep the subtraction of 27 from wrapping
    // round.
    if (d.size() < 64 || std::memcmp(d.data(), "OggS", 4) != 0) return -1;
    auto at = std::search(d.begin(), d.begin() + 64, id, id + sizeof id);
    if (at == d.begin() + 64) return -1;
    const unsigned char* p = &*at + sizeof id + 5;  // after the version and channel count
    // Ogg Vorbis numbers have the low byte first: 44 AC 00 00 is 44100.
    std::uint32_t rate = p[0] | (p[1] << 8) | (p[2] << 16) | (std::uint32_t(p[3]) << 24);
    // Scanning back from the end makes the first match the last page. A page header has 27 fixed
    // bytes, so starting that far back keeps the granule bytes inside the file.
    for (std::size_t i = d.size() - 27; i > 0; --i) {
        if (std::memcmp(&d[i], "OggS", 4) != 0) continue;
        std::uint64_t granule = 0;
        // The granule position is 8 bytes at offset 6, taken from the highest down. It counts
        // samples, so 88200 at a rate of 44100 is 2 seconds.
        for (int b = 7; b >= 0; --b) granule = (granule << 8) | d[i + 6 + b];
        return rate ? double(granule) / rate : -1;
    }
    return -1;
}

// The generator leaves this note when the machine had no sox that writes Ogg Vorbis.
void skipIfSoundsWereNotMade() {
    std::ifstream missing(packfiles::pack / ".sounds-missing");
    std::string why;
    if (missing && std::getline(missing, why)) GTEST_SKIP() << why;
}

}  // namespace

TEST(DemoSoundPack, EveryManifestSoundIsOggVorbisOfAFittingLength) {
    skipIfSoundsWereNotMade();
    tools::SoundManifest manifest;
    std::string error;
    ASSERT_TRUE(manifest.load((packfiles::source / "tools/sounds.manifest").string(), error))
        << error;
    ASSERT_GE(manifest.entries().size(), 60u);
    for (const auto& e : manifest.entries()) {
        auto bytes = readAll(packfiles::pack / e.name);
        ASSERT_FALSE(bytes.empty()) << e.name << " missing from " << packfiles::pack;
        double seconds = vorbisSeconds(bytes);
        // This catches the -1 for a file that is not Ogg Vorbis as well as a length of zero,
        // either of which would pass the upper limit for effects.
        ASSERT_GT(seconds, 0.0) << e.name << " is not Ogg Vorbis";
        switch (e.recipe) {
            case SoundEntry::Recipe::Sox:  // an effect is short: a tap must not drone on
                EXPECT_LE(seconds, 3.0) << e.name;
                break;
            case SoundEntry::Recipe::Tune:  // a loop long enough not to nag
                EXPECT_GE(seconds, 4.0) << e.name;
                break;
            case SoundEntry::Recipe::Recite:  // fits the read-through's 44-second slot
                EXPECT_GE(seconds, 1.0) << e.name;
                EXPECT_LT(seconds, 44.0) << e.name;
                break;
        }
    }
}

TEST(DemoSoundPack, NamesTheMusicAndEveryPassageRecording) {
    tools::SoundManifest manifest;
    std::string error;
    ASSERT_TRUE(manifest.load((packfiles::source / "tools/sounds.manifest").string(), error))
        << error;
    std::vector<int> recited;
    bool music = false;
    for (const auto& e : manifest.entries()) {
        if (e.recipe == SoundEntry::Recipe::Recite) {
            // Passages count from 0, so the first recording is 0.ogg.
            EXPECT_EQ(e.name, std::to_string(e.passage()) + ".ogg");
            recited.push_back(e.passage());
        }
        if (e.name == "app_bg.ogg") music = e.recipe == SoundEntry::Recipe::Tune;
    }
    EXPECT_TRUE(music);
    // The count has to hold before the loop below may index up to 44.
    ASSERT_EQ(recited.size(), 45u);
    // The order in the manifest counts too: a passage left out, doubled or moved shows up as a
    // mismatch at its place.
    for (int i = 0; i < 45; ++i) EXPECT_EQ(recited[std::size_t(i)], i);
}

TEST(DemoPassageTexts, PackHas45PassagesInTheFifteenChapters) {
    tools::PassageFile texts;
    std::string error;
    ASSERT_TRUE(texts.load((packfiles::pack / "lrc.plist").string(), error)) << error;
    ASSERT_EQ(texts.passages().size(), 45u);
    for (std::size_t i = 0; i < texts.passages().size(); ++i) {
        const auto& p = texts.passages()[i];
        EXPECT_NE(p.find('\n'), std::string::npos) << "passage " << i << " has no line break";
        // The line break is the only one of the usual blanks that a passage may hold; a space or
        // tab anywhere in it fails.
        EXPECT_EQ(p.find_first_of(" \t"), std::string::npos) << "passage " << i;
    }
    // Each number is the index of the chapter's first passage, and a chapter runs up to the next
    // one's start: the first has passages 0 to 2, the last 43 and 44.
    const std::pair<const char*, int> expected[] = {
        {"一东", 0},    {"二冬", 3},    {"三江", 6},    {"四支", 8},    {"五微", 12},
        {"六鱼", 15},   {"七虞", 18},   {"八奇", 22},   {"九佳", 25},   {"十灰", 29},
        {"十一真", 32}, {"十二文", 35}, {"十三元", 38}, {"十四寒", 40}, {"十五删", 43}};
    ASSERT_EQ(texts.chapters().size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(texts.chapters()[i].title, expected[i].first) << i;
        EXPECT_EQ(texts.chapters()[i].firstPassage, expected[i].second) << i;
    }
}
