// Headless keeps only an image's size, the desktop decodes its pixels: both must take the
// same files, or a screen shows a picture on one backend and an empty sprite on the other.
#if PRIMER_HAVE_DESKTOP

#include <gtest/gtest.h>
#include <zlib.h>

#include "engine/assets/PngCheck.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/PngHeaderLoader.h"
#include "tests/platform/desktop/DesktopTestKit.h"
#include "tests/support/PngBytes.h"

using namespace desktoptest;

namespace {

using testsupport::be32;
using testsupport::deflated;

// The layout the offsets below count on: four bytes of length, four of type, the data, then four
// of checksum. A header chunk with its 13 bytes of data is therefore 25 bytes long.
std::string chunk(const std::string& type, const std::string& data) {
    return testsupport::pngChunk(type, data);
}

// A 4x3 RGBA PNG, its rows filtered with `filter`; `interlace` for the seven-pass form.
std::string png(char filter = 1, bool interlace = false, bool withEnd = true) {
    std::string raw;
    // The seven passes of a 4x3 image: rows of each and pixels in a row.
    const int passRows[] = {1, 0, 0, 1, 1, 2, 1}, passWidths[] = {1, 0, 0, 1, 2, 2, 4};
    // The bytes after the filter byte are the filtered ones, not the colours: with filter 1 each
    // pixel adds to the one on its left. The plain form has three rows of 1 + 16 bytes, 51 in all.
    if (!interlace) {
        for (int y = 0; y < 3; ++y) raw += filter + std::string(16, char(0x40 + y));
    } else {
        // Passes without rows add nothing, not even a filter byte. The others hold six rows with
        // the 12 pixels between them, so 48 + 6 = 54 bytes.
        for (int p = 0; p < 7; ++p)
            for (int y = 0; y < passRows[p]; ++y)
                raw += filter + std::string(std::size_t(4 * passWidths[p]), char(0x50));
    }
    std::string packed = deflated(raw);
    // Width, height, then depth 8, colour type 6 (RGBA), compression and filter method 0, and the
    // interlace byte: 13 in all. The length 4 is spelled out because the literal holds zero bytes,
    // at which it would otherwise end.
    std::string header = be32(4) + be32(3) + std::string("\x08\x06\x00\x00", 4) +
                         std::string(1, interlace ? '\x01' : '\x00');
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("tEXt", "k\0v") +
           chunk("IDAT", packed) + (withEnd ? chunk("IEND", "") : "");
}

// A PNG of `width` x `height` from its unfiltered rows (each row filtered with `filter`),
// with the chunks in `before` ahead of the image data.
std::string pngOf(int width, int height, int depth, int colour, const std::string& pixels,
                  char filter = 0, const std::string& before = "", bool interlace = false) {
    // The row length follows from the data, so `pixels` must hold exactly `height` equal rows. For
    // 4x3 RGBA, 48 bytes give rows of 16.
    std::size_t row = pixels.size() / std::size_t(height);
    // Filters look back by whole pixels, so they need the bytes per pixel: 4 for RGBA, 3 for RGB,
    // 8 for RGBA of 16 bits. PNG counts at least 1, even where several pixels share a byte.
    std::size_t bpp = std::max<std::size_t>(1, row / std::size_t(width));
    std::string raw =
        testsupport::filteredRows(pixels, row, bpp, [&](std::size_t) { return filter; });
    std::string packed = deflated(raw);
    std::string header = be32(std::uint32_t(width)) + be32(std::uint32_t(height)) + char(depth) +
                         char(colour) + std::string(2, '\0') + char(interlace ? 1 : 0);
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + before + chunk("IDAT", packed) +
           chunk("IEND", "");
}

class ImageAgreement : public ::testing::Test {
  protected:
    bool desktopTakes(const std::string& bytes) {
        return bool(window->services().images.load("x.png", bytes));
    }
    bool headlessTakes(const std::string& bytes) {
        return bool(headless::PngHeaderLoader().load("x.png", bytes));
    }
    // The image as the image library decodes it, in one pixel format.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> libraryDecoded(const std::string& bytes) {
        // The stream reads straight from `bytes` without a copy, which is enough as decoding ends
        // before this returns. The final 1 makes the library close the stream, also when loading
        // fails.
        SDL_Surface* s = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), int(bytes.size())), 1);
        // RGBA32 means the bytes R, G, B, A in memory order on any processor, so the pixels can be
        // compared byte by byte.
        SDL_Surface* rgba = s ? SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        // Freeing a null surface does nothing, so a refused file needs no branch; the caller gets
        // a null pointer.
        SDL_FreeSurface(s);
        return {rgba, SDL_FreeSurface};
    }
    // Asks only that the answers match, not which answer is right, for inputs whose verdict is not
    // known beforehand.
    void expectAgreement(const std::string& bytes, const std::string& what) {
        EXPECT_EQ(headlessTakes(bytes), desktopTakes(bytes)) << what;
    }

    // Members are built in this order and destroyed in reverse: `window` needs the path of `dir`
    // and must come after `offscreen_`, so keep it last.
    ScopedNoDisplay offscreen_;
    TempDir dir;
    std::unique_ptr<desktop::DesktopPlatform> window = offscreen(dir.path());
};

TEST_F(ImageAgreement, WholeImagesAreTakenByBoth) {
    ASSERT_TRUE(window);
    // Unfiltered, Sub and Paeth rows, the seven-pass form and a larger picture. Both must say yes,
    // since agreement alone would also hold if both refused everything.
    for (const std::string& bytes :
         {png(), png(0), png(4), png(1, true), testsupport::pngFile(300, 200)}) {
        EXPECT_TRUE(desktopTakes(bytes));
        EXPECT_TRUE(headlessTakes(bytes));
    }
}

TEST_F(ImageAgreement, BrokenImagesAreRefusedByBoth) {
    ASSERT_TRUE(window);
    std::string good = png();
    struct Case {
        std::string bytes;
        const char* what;
    };
    std::string badCrc = good;
    // The header's checksum is at bytes 29 to 32: 8 of signature, 4 of length, 4 of type and 13 of
    // data come before it. The same count makes 33 bytes the header alone.
    badCrc[29] ^= 1;  // the header chunk's checksum
    const Case cases[] = {
        {good.substr(0, 33), "the header alone"},
        {testsupport::pngFile(30, 20).substr(0, 45), "cut inside the image data"},
        {png(5), "a filter that does not exist"},
        {badCrc, "a damaged header checksum"},
        {"\x89PNG\r\n\x1a\n" + chunk("IHDR", be32(0) + be32(3) + std::string("\x08\x06\0\0\0", 5)),
         "no width"},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(desktopTakes(c.bytes)) << c.what;
        EXPECT_FALSE(headlessTakes(c.bytes)) << c.what;
    }
}

// Files the image library refuses though every chunk checksum holds: every backend refuses
// them too (the page's decoder through the same check), instead of headless showing a
// picture where the desktop leaves a hole.
TEST_F(ImageAgreement, WhatTheImageLibraryRefusesEveryBackendRefuses) {
    ASSERT_TRUE(window);
    for (const auto& [what, bytes] : testsupport::damagedPngs()) {
        // Asked first, so that a sample the library would accept fails here and does not pass for
        // an example of its refusals.
        EXPECT_FALSE(libraryDecoded(bytes)) << what << ": the library refuses it";
        EXPECT_FALSE(engine::isWholePng(bytes)) << what;
        EXPECT_FALSE(desktopTakes(bytes)) << what;
        EXPECT_FALSE(headlessTakes(bytes)) << what;
    }
}

// Every way of cutting a small PNG short, and every single byte of it changed: whatever
// one backend makes of the file, the other makes the same.
TEST_F(ImageAgreement, EveryCutAndEveryChangedByteGetsTheSameAnswer) {
    ASSERT_TRUE(window);
    // One plain file with Sub rows and one interlaced with Up rows, so that both row layouts go
    // through the cuts and changes.
    for (const std::string& good : {png(), png(2, true)}) {
        testsupport::everyCutAndChangedByte(good,
                                            [&](const std::string& bytes, const std::string& what) {
                                                expectAgreement(bytes, what);
                                            });
    }
}

// Both backends flag a picture opaque exactly when every pixel's alpha is full, and the
// pixels that the check inflates for the desktop are the ones the image library decodes.
TEST_F(ImageAgreement, OpacityIsTheSameOnBothAndKeptPixelsAreTheLibrarysOwn) {
    ASSERT_TRUE(window);
    // Red, green and blue run at different steps without leaving the byte range, so a swapped
    // channel or shifted pixel shows. Only the very last byte takes `lastAlpha`: a check that
    // stops early would miss a 254 there.
    auto rgba = [](std::uint8_t lastAlpha) {
        std::string p;
        for (int i = 0; i < 12; ++i) p += {char(20 * i), char(255 - 9 * i), char(i * i), '\xFF'};
        p.back() = char(lastAlpha);
        return p;
    };
    std::string rgb;
    for (int i = 0; i < 12; ++i) rgb += {char(7 * i), char(200 - i), char(90 + 3 * i)};
    // Two entries; the palette pictures below use index 1 for every pixel, so the second
    // transparency byte is the one that counts for them.
    const std::string palette = chunk("PLTE", std::string("\x10\x20\x30\x40\x50\x60", 6));
    struct Case {
        std::string bytes;
        bool opaque;
        bool pixelsKept;
        const char* what;
    };
    // Pixels are kept only for plain 8-bit RGB and RGBA; a transparent colour, palette, grey, 16
    // bits or interlacing gives none. The transparent colour is (7, 200, 90), which none of the
    // twelve RGB pixels has, and the picture still counts as not opaque: for RGB the chunk alone
    // decides.
    const Case cases[] = {
        {pngOf(4, 3, 8, 6, rgba(255)), true, true, "RGBA, alpha full"},
        {pngOf(4, 3, 8, 6, rgba(255), 1), true, true, "RGBA, alpha full, rows filtered"},
        {pngOf(4, 3, 8, 6, rgba(254), 1), false, true, "RGBA, the last pixel's alpha 254"},
        {pngOf(4, 3, 8, 6, rgba(255), 2), true, true, "RGBA, rows filtered Up"},
        {pngOf(4, 3, 8, 6, rgba(255), 3), true, true, "RGBA, rows filtered Average"},
        {pngOf(4, 3, 8, 6, rgba(255), 4), true, true, "RGBA, rows filtered Paeth"},
        {pngOf(4, 3, 8, 2, rgb, 1), true, true, "RGB"},
        {pngOf(4, 3, 8, 2, rgb, 4), true, true, "RGB, rows filtered Paeth"},
        {pngOf(4, 3, 8, 2, rgb, 0, chunk("tRNS", std::string("\0\x07\0\xC8\0\x5A", 6))), false,
         false, "RGB with a transparent colour"},
        {pngOf(4, 3, 8, 3, std::string(12, '\1'), 0, palette), true, false, "palette"},
        {pngOf(4, 3, 8, 3, std::string(12, '\1'), 0, palette + chunk("tRNS", "\xFF\xFF")), true,
         false, "palette, its transparency all full"},
        {pngOf(4, 3, 8, 3, std::string(12, '\1'), 0, palette + chunk("tRNS", "\xFF\x80")), false,
         false, "palette, an entry half transparent"},
        {pngOf(4, 3, 8, 0, std::string(12, '\x55')), true, false, "grey"},
        {pngOf(4, 3, 16, 6, std::string(12 * 8, '\xFF')), true, false, "RGBA of 16 bits, full"},
        {png(1, true), false, false, "interlaced RGBA, alpha 0x50"},
    };
    for (const Case& c : cases) {
        engine::PngInspection inspected = engine::inspectPng(c.bytes, true);
        ASSERT_TRUE(inspected.whole) << c.what;
        EXPECT_EQ(inspected.opaque, c.opaque) << c.what;
        // A channel count of 0 stands for no pixels kept; otherwise it is the bytes per pixel in
        // `pixels`.
        EXPECT_EQ(inspected.channels != 0, c.pixelsKept) << c.what;
        auto desktopTexture = window->services().images.load("x.png", c.bytes);
        auto headlessTexture = headless::PngHeaderLoader().load("x.png", c.bytes);
        ASSERT_TRUE(desktopTexture && headlessTexture) << c.what;
        EXPECT_EQ(desktopTexture->isOpaque(), c.opaque) << c.what;
        EXPECT_EQ(headlessTexture->isOpaque(), c.opaque) << c.what;
        if (!inspected.channels) continue;
        auto decoded = libraryDecoded(c.bytes);
        ASSERT_TRUE(decoded) << c.what;
        for (int y = 0; y < decoded->h; ++y)
            for (int x = 0; x < decoded->w; ++x) {
                // The library's rows are `pitch` bytes apart, which may include padding, with 4
                // bytes per pixel. The kept ones are packed: in a 4 wide RGB picture, pixel (2, 1)
                // starts at (1 * 4 + 2) * 3 = 18.
                const auto* lib =
                    static_cast<const std::uint8_t*>(decoded->pixels) + y * decoded->pitch + x * 4;
                const std::uint8_t* ours =
                    inspected.pixels.data() + (std::size_t(y) * inspected.width + std::size_t(x)) *
                                                  std::size_t(inspected.channels);
                // For RGB this stops after blue, as there is no alpha of ours to compare. The
                // casts make a failure print numbers, not characters.
                for (int k = 0; k < inspected.channels; ++k)
                    EXPECT_EQ(int(ours[k]), int(lib[k])) << c.what << " at " << x << "," << y;
            }
    }
}

TEST_F(ImageAgreement, HugeImagesAreRefusedBeforeDecodingOnBothBackends) {
    ASSERT_TRUE(window);
    // The header claims 900 million pixels but only 8 bytes of image data follow. The log line
    // expected below names the size, so the refusal has to come from the header and not from the
    // missing data.
    std::string huge = "\x89PNG\r\n\x1a\n" +
                       chunk("IHDR", be32(30000) + be32(30000) + std::string("\x08\x06\0\0\0", 5)) +
                       chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) +
                       chunk("IEND", "");
    std::ofstream(dir.path("huge.png"), std::ios::binary) << huge;
    // Each file sits at one limit: 8193 breaks the side though the total is small, 8192 * 2049 =
    // 16785408 breaks only the total, and 8192 * 2048 is exactly 16777216, which is still allowed.
    // Each temporary stream closes at its semicolon, so the files are complete before they are
    // read.
    std::ofstream(dir.path("wide.png"), std::ios::binary) << testsupport::pngFile(8193, 1);
    std::ofstream(dir.path("big.png"), std::ios::binary) << testsupport::pngFile(8192, 2049);
    std::ofstream(dir.path("fits.png"), std::ios::binary) << testsupport::pngFile(8192, 2048);
    // Declared before the platform that is given its address, so it is destroyed after it.
    RecordingTrace trace;
    auto seen = offscreen(dir.path(), 1024, 768, &trace);
    headless::HeadlessOptions h;
    h.assetDir = dir.path();
    headless::HeadlessPlatform quiet(h);
    for (engine::Engine* engine : {&seen->engine(), &quiet.engine()}) {
        EXPECT_FALSE(engine->textures().get("huge.png"));
        EXPECT_FALSE(engine->textures().get("wide.png"));
        EXPECT_FALSE(engine->textures().get("big.png"));
        EXPECT_TRUE(engine->textures().get("fits.png"));
    }
    EXPECT_EQ(trace.count("log image too large: huge.png is 30000x30000, more than 8192 pixels a "
                          "side or 16777216 in all"),
              1);
    // Looks at the first line only, so huge.png must stay the first image asked for in the loop
    // above.
    EXPECT_EQ(quiet.log().lines().front(),
              "image too large: huge.png is 30000x30000, more than 8192 pixels a side or "
              "16777216 in all");
}

}  // namespace

#endif
