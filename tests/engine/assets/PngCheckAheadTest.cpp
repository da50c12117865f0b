// Pictures checked ahead, on other threads, give what the check gives on the loader's own
// thread, whatever the order they are taken in and however many threads there are.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/PngCheckAhead.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TempDir.h"

namespace {

using engine::ImageFile;
using engine::PngInspection;

// A small RGBA picture, its alpha full or not, its rows Sub-filtered.
std::string rgbaPng(std::uint32_t width, std::uint32_t height, char alpha) {
    // The colour bytes wrap past 255, which only varies the pattern; whether the picture is opaque
    // rests on alpha alone.
    std::string pixels;
    for (std::uint32_t i = 0; i < width * height; ++i)
        pixels += {char(i), char(i * 3), char(i * 7), alpha};
    // Bit depth 8, colour type 6 (RGBA), then three zero bytes. The length 5 is given because a
    // string made from the literal alone would stop at the first zero and hold two bytes.
    std::string header =
        testsupport::be32(width) + testsupport::be32(height) + std::string("\x08\x06\0\0\0", 5);
    // Filter 1, Sub, stores each byte as its difference from the one four bytes back, the same
    // channel of the pixel to the left.
    std::string raw =
        testsupport::filteredRows(pixels, width * 4, 4, [](std::size_t) { return 1; });
    return "\x89PNG\r\n\x1a\n" + testsupport::pngChunk("IHDR", header) +
           testsupport::pngChunk("IDAT", testsupport::deflated(raw)) +
           testsupport::pngChunk("IEND", "");
}

std::vector<ImageFile> files() {
    std::string big = rgbaPng(300, 200, '\xFF'), damaged = rgbaPng(40, 30, '\x80');
    // A PNG ends with the 12-byte IEND chunk, and before it stands the 4-byte CRC of IDAT, so 20
    // from the end falls in the last four bytes of the compressed data.
    damaged[damaged.size() - 20] ^= 0x10;  // inside the image data
    // The order counts: the tests use entry 0 as the opaque picture and entry 1 as the translucent
    // one.
    std::vector<std::pair<std::string, std::string>> named = {
        {"opaque.png", big},
        {"translucent.png", rgbaPng(64, 48, '\x80')},
        {"damaged.png", damaged},
        {"grey.png", testsupport::pngFile(30, 20)},
        {"cut.png", big.substr(0, big.size() / 2)},
        {"not-a-png.png", "GIF89a and so on"},
    };
    std::vector<ImageFile> out;
    for (auto& [name, bytes] : named)
        out.push_back({name, std::make_shared<const std::string>(std::move(bytes))});
    return out;
}

void expectSameAsTheCheck(const PngInspection& a, const PngInspection& b, const std::string& what) {
    EXPECT_EQ(a.whole, b.whole) << what;
    EXPECT_EQ(a.opaque, b.opaque) << what;
    EXPECT_EQ(a.width, b.width) << what;
    EXPECT_EQ(a.channels, b.channels) << what;
    // Compared inside EXPECT_TRUE so that a failure prints the file's name and not the pixel
    // buffers.
    EXPECT_TRUE(a.pixels == b.pixels) << what;
}

TEST(PngCheckAhead, FindsWhatTheCheckFindsInAnyOrderOnAnyNumberOfThreads) {
    const std::vector<ImageFile> all = files();
    // Twelve combinations, each with a PngCheckAhead of its own, so nothing left from one can
    // answer for another.
    for (bool keepPixels : {false, true})
        for (int workers : {0, 1, engine::PngCheckAhead::kMaxWorkers})
            for (bool reversed : {false, true}) {
                engine::PngCheckAhead ahead(keepPixels, workers);
                ahead.start(all);
                std::vector<ImageFile> order = all;
                if (reversed) std::reverse(order.begin(), order.end());
                for (const ImageFile& file : order) {
                    std::string what = file.name + ", " + std::to_string(workers) + " workers" +
                                       (keepPixels ? ", pixels kept" : "");
                    std::optional<PngInspection> found = ahead.take(file.name, *file.bytes);
                    // The damaged and cut files must still give a result, one that matches the
                    // check's; only this file gives none at all.
                    if (file.name == "not-a-png.png") {
                        EXPECT_FALSE(found) << what << ": only PNG files are checked";
                        continue;
                    }
                    ASSERT_TRUE(found) << what;
                    // The expected result is worked out here on the test's own thread, with the
                    // same keepPixels, since the pixels are compared too.
                    expectSameAsTheCheck(*found, engine::inspectPng(*file.bytes, keepPixels), what);
                    EXPECT_FALSE(ahead.take(file.name, *file.bytes)) << what << ": taken once";
                }
            }
}

TEST(PngCheckAhead, GivesNothingForOtherBytesOrNamesAndDropsWhatIsNotTaken) {
    const std::vector<ImageFile> all = files();
    {
        engine::PngCheckAhead ahead(false);
        ahead.start(all);
        EXPECT_FALSE(ahead.take("never-started.png", *all[0].bytes));
        EXPECT_FALSE(ahead.take("opaque.png", *all[1].bytes)) << "bytes other than the started";
        // Started again while its first check is not taken: the first one stands.
        ahead.start({{"translucent.png", all[0].bytes}});
        // Entry 0 is opaque and entry 1 is not, so a translucent result can only come from the
        // first start.
        std::optional<PngInspection> found = ahead.take("translucent.png", *all[1].bytes);
        ASSERT_TRUE(found);
        EXPECT_FALSE(found->opaque);
        // The rest is never taken: the end waits for what runs and drops the others.
    }
    engine::PngCheckAhead twice(false, 1);
    for (int round = 0; round < 2; ++round) {
        // The first round takes one picture and leaves the others, so the second start meets names
        // not yet taken, while opaque.png, already taken, must be there to take again.
        twice.start(all);
        std::optional<PngInspection> found = twice.take("opaque.png", *all[0].bytes);
        ASSERT_TRUE(found) << "round " << round;
        EXPECT_TRUE(found->opaque);
    }
}

}  // namespace
