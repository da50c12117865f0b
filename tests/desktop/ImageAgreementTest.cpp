// Headless keeps only an image's size, the desktop decodes its pixels: both must take the
// same files, or a screen shows a picture on one backend and an empty sprite on the other.
#if PRIMER_HAVE_DESKTOP

#include <gtest/gtest.h>
#include <zlib.h>

#include "platform/headless/HeadlessPlatform.h"
#include "platform/headless/PngHeaderLoader.h"
#include "tests/desktop/DesktopTestKit.h"

using namespace desktoptest;

namespace {

// Most significant byte first, the order PNG uses for its integers: 30000 is 0x7530 and gives 00
// 00 75 30.
std::string be32(std::uint32_t v) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i) b[std::size_t(i)] = char(v >> (24 - 8 * i));
    return b;
}

// The length field counts the data alone, while the checksum covers type and data together.
std::string chunk(const std::string& type, const std::string& data) {
    std::string body = type + data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return be32(std::uint32_t(data.size())) + body + be32(std::uint32_t(crc));
}

// A 4x3 RGBA PNG, its rows filtered with `filter`; `interlace` for the seven-pass form.
std::string png(char filter = 1, bool interlace = false, bool withEnd = true) {
    std::string raw;
    // The seven passes of a 4x3 image: rows of each and pixels in a row.
    const int passRows[] = {1, 0, 0, 1, 1, 2, 1}, passWidths[] = {1, 0, 0, 1, 2, 2, 4};
    // Each row is one filter byte and then 4 bytes a pixel, so 3 rows of 17 bytes make 51.
    // Interlaced, the passes hold 1+1+2+4+4 = 12 pixels, the whole 4x3, and a pass without rows
    // adds nothing, not even a filter byte.
    if (!interlace) {
        for (int y = 0; y < 3; ++y) raw += filter + std::string(16, char(0x40 + y));
    } else {
        for (int p = 0; p < 7; ++p)
            for (int y = 0; y < passRows[p]; ++y)
                raw += filter + std::string(std::size_t(4 * passWidths[p]), char(0x50));
    }
    std::string packed(compressBound(uLong(raw.size())), '\0');
    // Goes in as the room available and comes back as the bytes written, so the resize below drops
    // the unused tail.
    uLongf n = uLongf(packed.size());
    compress2(reinterpret_cast<Bytef*>(packed.data()), &n,
              reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 9);
    packed.resize(n);
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    std::string header = be32(4) + be32(3) + std::string("\x08\x06\x00\x00", 4) +
                         std::string(1, interlace ? '\x01' : '\x00');
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("tEXt", "k\0v") +
           chunk("IDAT", packed) + (withEnd ? chunk("IEND", "") : "");
}

class ImageAgreement : public ::testing::Test {
  protected:
    bool desktopTakes(const std::string& bytes) {
        return bool(window->services().images.load("x.png", bytes));
    }
    bool headlessTakes(const std::string& bytes) {
        return bool(headless::PngHeaderLoader().load("x.png", bytes));
    }
    // Compares only the verdicts, so a file that both refuse passes too; which verdict is right is
    // left to the tests with fixed expectations.
    void expectAgreement(const std::string& bytes, const std::string& what) {
        EXPECT_EQ(headlessTakes(bytes), desktopTakes(bytes)) << what;
    }

    // Members are built in this order and destroyed in reverse: the window takes the directory's
    // path, so it comes last and goes first.
    ScopedNoDisplay offscreen_;
    TempDir dir;
    std::unique_ptr<desktop::DesktopPlatform> window = offscreen(dir.path());
};

TEST_F(ImageAgreement, WholeImagesAreTakenByBoth) {
    ASSERT_TRUE(window);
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
    // 8 bytes of signature, 4 of length, 4 of type and 13 of header data put the checksum at 29.
    // It ends at 33, where the first case below cuts.
    std::string badCrc = good;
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

// Every way of cutting a small PNG short, and every single byte of it changed: whatever
// one backend makes of the file, the other makes the same.
TEST_F(ImageAgreement, EveryCutAndEveryChangedByteGetsTheSameAnswer) {
    ASSERT_TRUE(window);
    for (const std::string& good : {png(), png(2, true)}) {
        for (std::size_t n = 0; n < good.size(); ++n)
            expectAgreement(good.substr(0, n), "cut at " + std::to_string(n));
        // Starts past the 8-byte signature. XOR with a nonzero mask always changes the byte: at 8,
        // 0x80 turns the header length 13 into 0x8000000D, far beyond the file.
        for (std::size_t at = 8; at < good.size(); ++at)
            for (int flip : {0x01, 0x80, 0xFF}) {
                std::string bad = good;
                bad[at] = char(bad[at] ^ flip);
                expectAgreement(bad, "byte " + std::to_string(at) + " ^ " + std::to_string(flip));
            }
    }
}

TEST_F(ImageAgreement, HugeImagesAreRefusedBeforeDecodingOnBothBackends) {
    ASSERT_TRUE(window);
    // The chunks carry matching checksums and only 8 bytes of image data, so the refusal has to
    // come from the 900 million pixels the header claims.
    std::string huge = "\x89PNG\r\n\x1a\n" +
                       chunk("IHDR", be32(30000) + be32(30000) + std::string("\x08\x06\0\0\0", 5)) +
                       chunk("IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)) +
                       chunk("IEND", "");
    std::ofstream(dir.path("huge.png"), std::ios::binary) << huge;
    // 8193 is one over the side limit with few pixels in all; 8192x2049 is 16785408, over the
    // total with sides still allowed; 8192x2048 is exactly 16777216 and must load.
    std::ofstream(dir.path("wide.png"), std::ios::binary) << testsupport::pngFile(8193, 1);
    std::ofstream(dir.path("big.png"), std::ios::binary) << testsupport::pngFile(8192, 2049);
    std::ofstream(dir.path("fits.png"), std::ios::binary) << testsupport::pngFile(8192, 2048);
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
    // huge.png is asked for first, so its message must be the first line in this log.
    EXPECT_EQ(quiet.log().lines().front(),
              "image too large: huge.png is 30000x30000, more than 8192 pixels a side or "
              "16777216 in all");
}

}  // namespace

#endif
