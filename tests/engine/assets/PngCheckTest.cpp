// The whole-file PNG check inflates a picture into one buffer where it can and piece by
// piece where that inflater finds fault: the two must find the same in every file, damaged
// or not, and the pixels they keep must be the image's own.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/PngCheck.h"
#include "tests/support/PngBytes.h"

using engine::PngInflate;
using engine::PngInspection;

namespace {

struct Image {
    std::uint32_t width, height;
    int depth, colour;   // as the header writes them
    std::string pixels;  // unfiltered rows, top first
    int channels() const { return colour == 2 ? 3 : colour == 4 ? 2 : colour == 6 ? 4 : 1; }
    std::size_t rowBytes() const { return (width * std::size_t(channels() * depth) + 7) / 8; }
};

// Pixels of a few smooth runs and some noise, so the data has long matches and short ones.
Image picture(std::uint32_t width, std::uint32_t height, int colour, int depth = 8) {
    Image image{width, height, depth, colour, {}};
    std::uint32_t seed = width * 131u + height;
    for (std::size_t i = 0; i < image.rowBytes() * height; ++i) {
        seed = seed * 1103515245u + 12345u;
        bool noise = (i / 23) % 3 == 0;
        image.pixels += char(noise ? seed >> 24 : (i / 7) & 0xF0);
    }
    // Full alpha throughout: a case that wants a translucent pixel makes one.
    if (colour == 4 || colour == 6) {
        std::size_t sample = std::size_t(depth / 8), pixel = sample * std::size_t(image.channels());
        for (std::size_t i = pixel - sample; i < image.pixels.size(); i += pixel)
            image.pixels.replace(i, sample, sample, '\xFF');
    }
    return image;
}

// The rows filtered as `filterOf(row)` says, each behind its filter byte.
std::string filtered(const Image& image, int (*filterOf)(std::size_t)) {
    std::size_t bpp = std::max<std::size_t>(1, std::size_t(image.channels() * image.depth / 8));
    return testsupport::filteredRows(image.pixels, image.rowBytes(), bpp, filterOf);
}

// A PNG of the image's header and `data` as its image data, cut into `parts` chunks.
std::string pngWith(const Image& image, const std::string& data, int parts = 1,
                    bool interlace = false, const std::string& before = "") {
    std::string header = testsupport::be32(image.width) + testsupport::be32(image.height) +
                         char(image.depth) + char(image.colour) + std::string(2, '\0') +
                         char(interlace ? 1 : 0);
    std::string out = "\x89PNG\r\n\x1a\n" + testsupport::pngChunk("IHDR", header) + before;
    std::size_t step = data.size() / std::size_t(parts) + 1;
    for (std::size_t at = 0; at < data.size(); at += step)
        out += testsupport::pngChunk("IDAT", data.substr(at, step));
    return out + testsupport::pngChunk("IEND", "");
}

// Image data of an interlaced 8-bit image: the seven passes' rows, their filter bytes
// taking each of the five in turn, their bytes a pattern.
std::string interlacedData(std::uint32_t width, std::uint32_t height, int channels) {
    const std::uint32_t x0[] = {0, 4, 0, 2, 0, 1, 0}, dx[] = {8, 8, 4, 4, 2, 2, 1};
    const std::uint32_t y0[] = {0, 0, 4, 0, 2, 0, 1}, dy[] = {8, 8, 8, 4, 4, 2, 2};
    std::string raw;
    for (int p = 0; p < 7; ++p) {
        std::uint32_t w = width > x0[p] ? (width - x0[p] + dx[p] - 1) / dx[p] : 0;
        std::uint32_t rows = height > y0[p] ? (height - y0[p] + dy[p] - 1) / dy[p] : 0;
        for (std::size_t y = 0; w && y < rows; ++y) {
            raw += char(raw.size() % 5);
            for (std::uint32_t i = 0; i < w * std::uint32_t(channels); ++i)
                raw += char((i * 37 + y) & 0xFF);
        }
    }
    return raw;
}

// Each row filtered in turn with each of the five filters.
int everyFilter(std::size_t y) {
    return int(y % 5);
}

void expectSame(const PngInspection& a, const PngInspection& b, const std::string& what) {
    EXPECT_EQ(a.whole, b.whole) << what;
    EXPECT_EQ(a.opaque, b.opaque) << what;
    EXPECT_EQ(a.width, b.width) << what;
    EXPECT_EQ(a.height, b.height) << what;
    EXPECT_EQ(a.channels, b.channels) << what;
    EXPECT_TRUE(a.pixels == b.pixels) << what;
}

void expectBothInflatersAgree(const std::string& bytes, const std::string& what) {
    for (bool keep : {false, true})
        expectSame(engine::inspectPng(bytes, keep, PngInflate::whole),
                   engine::inspectPng(bytes, keep, PngInflate::pieces),
                   what + (keep ? ", pixels kept" : ""));
}

TEST(PngInflaters, KeptPixelsAndOpacityAreTheImagesOwn) {
    Image rgba = picture(37, 9, 6), translucent = rgba, rgb = picture(21, 7, 2);
    translucent.pixels[translucent.pixels.size() - 5] = '\x80';  // the last row's alpha
    Image blocks = picture(64, 4, 6), narrow = picture(3, 5, 6);
    struct Case {
        Image image;
        int (*filterOf)(std::size_t);
        int parts;
        bool opaque;
        const char* what;
    };
    const Case cases[] = {
        {rgba, everyFilter, 1, true, "RGBA, every filter"},
        {rgba, everyFilter, 3, true, "RGBA, every filter, data in three chunks"},
        {translucent, everyFilter, 1, false, "RGBA, one pixel of the last row translucent"},
        {blocks, [](std::size_t) { return 1; }, 1, true, "RGBA, Sub, rows of whole blocks"},
        {narrow, [](std::size_t) { return 1; }, 1, true, "RGBA, Sub, rows of three pixels"},
        {rgb, everyFilter, 2, true, "RGB, every filter"},
    };
    for (const Case& c : cases)
        for (PngInflate how : {PngInflate::whole, PngInflate::pieces}) {
            std::string bytes =
                pngWith(c.image, testsupport::deflated(filtered(c.image, c.filterOf)), c.parts);
            PngInspection seen = engine::inspectPng(bytes, true, how);
            std::string what = std::string(c.what) + (how == PngInflate::whole ? "" : ", pieces");
            ASSERT_TRUE(seen.whole) << what;
            EXPECT_EQ(seen.opaque, c.opaque) << what;
            EXPECT_EQ(seen.channels, c.image.channels()) << what;
            EXPECT_TRUE(seen.pixels ==
                        std::vector<std::uint8_t>(c.image.pixels.begin(), c.image.pixels.end()))
                << what;
        }
    // Opacity without kept pixels: grey with alpha, 16-bit RGBA, on both inflaters.
    Image grey = picture(19, 6, 4), deep = picture(11, 5, 6, 16), deepTranslucent = deep;
    deepTranslucent.pixels[deepTranslucent.pixels.size() - 1] = '\xFE';
    for (auto [image, opaque] : {std::pair{grey, true}, {deep, true}, {deepTranslucent, false}})
        for (PngInflate how : {PngInflate::whole, PngInflate::pieces}) {
            PngInspection seen = engine::inspectPng(
                pngWith(image, testsupport::deflated(filtered(image, everyFilter))), true, how);
            EXPECT_TRUE(seen.whole);
            EXPECT_EQ(seen.opaque, opaque) << image.colour << "/" << image.depth;
            EXPECT_EQ(seen.channels, 0);
        }
}

// What follows or replaces the end of the image data: the whole-buffer inflater takes only
// a stream of exactly the image's bytes with a good checksum, and hands every other ending
// to the piece-by-piece one, whose verdict stands.
TEST(PngInflaters, EndingsOfTheImageDataGetThePieceByPieceVerdict) {
    Image image = picture(37, 9, 6);
    std::string raw = filtered(image, everyFilter), packed = testsupport::deflated(raw);
    std::string badSum = packed;
    badSum.back() = char(badSum.back() ^ 0x40);
    struct Case {
        std::string data;
        bool whole;
        const char* what;
    };
    const Case cases[] = {
        {packed, true, "the stream as made"},
        {testsupport::deflated(raw + raw.substr(0, raw.size() / 9)), true,
         "a row more than the image has"},
        {packed + "trailing", true, "bytes after the stream"},
        // The image library refuses these two, whatever the colour type.
        {packed.substr(0, packed.size() - 4), false, "every row there, the checksum missing"},
        {testsupport::deflatedWithoutEnd(raw), false, "every row there, the stream's end missing"},
        {badSum, false, "a damaged checksum"},
        {testsupport::deflated(raw.substr(0, raw.size() - 1)), false, "the last row a byte short"},
        {testsupport::deflated(raw.substr(0, raw.size() - raw.size() / 9)), false,
         "the last row missing"},
        {packed.substr(0, packed.size() / 2), false, "the stream cut in half"},
    };
    for (const Case& c : cases) {
        std::string bytes = pngWith(image, c.data, 2);
        EXPECT_EQ(engine::inspectPng(bytes, true, PngInflate::pieces).whole, c.whole) << c.what;
        expectBothInflatersAgree(bytes, c.what);
    }
}

// Every way of cutting a file short and every single byte of it changed.
TEST(PngInflaters, EveryCutAndEveryChangedByteGetsTheSameAnswerFromBoth) {
    Image rgba = picture(13, 6, 6), rgb = picture(9, 5, 2), palette = picture(10, 4, 3);
    const std::string plte = testsupport::pngChunk("PLTE", std::string(12, '\x40'));
    for (std::uint32_t i = 0; i < palette.pixels.size(); ++i) palette.pixels[i] = char(i % 4);
    const std::string files[] = {
        pngWith(rgba, testsupport::deflated(filtered(rgba, everyFilter)), 2),
        pngWith(rgb, testsupport::deflated(filtered(rgb, everyFilter))),
        pngWith(palette, testsupport::deflated(filtered(palette, [](std::size_t) { return 0; })), 1,
                false, plte),
        pngWith(rgba, testsupport::deflated(interlacedData(13, 6, 4)), 1, true),
    };
    for (const std::string& good : files) {
        ASSERT_TRUE(engine::isWholePng(good));
        testsupport::everyCutAndChangedByte(good, expectBothInflatersAgree);
    }
}

}  // namespace
