/*
 * Checks the images of the built demo pack against the manifest they are listed in, and the
 * manifest against the layout and the app's sources. The tests share one manifest, loaded on first
 * use, and take its entries as the list of what the pack holds. Only the first test proves that
 * those entries exist as files with the declared sizes; the animation and source checks look at
 * the manifest alone and so lean on it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/PngHeaderLoader.h"
#include "tests/tools/PackFiles.h"
#include "tools/ImageManifest.h"

namespace fs = std::filesystem;

namespace {

using packfiles::readAll;

// PNG stores numbers with the high byte first, so 00 00 04 00 is 1024. Each byte is widened before
// its shift, as a plain int would overflow when a top byte of 0x80 or more moves up 24 bits.
std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}

// The CRC-32 that PNG uses, worked bit by bit without a table. For the four letters IEND with no
// data it gives 0xAE426082.
std::uint32_t crc32(const unsigned char* p, std::size_t n) {
    std::uint32_t c = 0xffffffffu;
    for (std::size_t i = 0; i < n; ++i) {
        c ^= p[i];
        // The subtraction makes a mask of all ones when the low bit is set and zero otherwise, so
        // the polynomial is applied only for a set bit.
        for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xedb88320u & (0u - (c & 1u)));
    }
    return ~c;
}

// Walks the chunks after the signature: each CRC must hold, IHDR must say 8-bit RGBA,
// and the file must end exactly with IEND. Returns "" or what is wrong.
std::string checkChunks(const std::vector<unsigned char>& d) {
    std::size_t pos = 8;
    bool sawData = false;
    // A chunk without data takes 12 bytes: length, type and CRC, 4 each. IEND is such a chunk, so
    // the bound must include equality.
    while (pos + 12 <= d.size()) {
        std::uint32_t len = be32(&d[pos]);
        // The length comes from the file, so it is checked before anything uses it as an offset.
        if (pos + 12 + len > d.size()) return "chunk runs past the end";
        std::string type(reinterpret_cast<const char*>(&d[pos + 4]), 4);
        // The CRC covers type and data but not the length. For an IHDR at 8 with 13 data bytes it
        // stands at 29, and the next chunk starts at 33.
        if (crc32(&d[pos + 4], 4 + len) != be32(&d[pos + 8 + len])) return "bad CRC in " + type;
        // The data starts at pos + 8 with width and height, 4 bytes each, so bit depth and colour
        // type follow at 16 and 17.
        if (type == "IHDR" && (d[pos + 16] != 8 || d[pos + 17] != 6)) return "not 8-bit RGBA";
        if (type == "IDAT") sawData = true;
        pos += 12 + len;
        if (type == "IEND") {
            if (pos != d.size()) return "bytes after IEND";
            return sawData ? "" : "no IDAT";
        }
    }
    return "no IEND";
}

const tools::ImageManifest& manifest() {
    static tools::ImageManifest m = [] {
        tools::ImageManifest loaded;
        std::string error;
        // A failed load is reported in whichever test asks for the manifest first, since the
        // lambda runs once.
        EXPECT_TRUE(loaded.load((packfiles::source / "tools/images.manifest").string(), error))
            << error;
        return loaded;
    }();
    return m;
}

struct Size {
    int w = 0, h = 0;
};

Size packedSize(const std::string& name) {
    auto bytes = readAll(packfiles::pack / name);
    Size s;
    headless::PngHeaderLoader::readSize(bytes.data(), bytes.size(), s.w, s.h);
    return s;
}

}  // namespace

TEST(DemoImagePack, EveryManifestEntryIsAWellFormedPngOfItsDeclaredSize) {
    // An empty manifest would let the loop below pass without checking a file.
    ASSERT_GT(manifest().entries().size(), 100u);
    for (const auto& e : manifest().entries()) {
        auto bytes = readAll(packfiles::pack / e.name);
        ASSERT_FALSE(bytes.empty()) << e.name << " missing from " << packfiles::pack;
        int w = 0, h = 0;
        ASSERT_TRUE(headless::PngHeaderLoader::readSize(bytes.data(), bytes.size(), w, h))
            << e.name;
        EXPECT_EQ(w, e.width) << e.name;
        EXPECT_EQ(h, e.height) << e.name;
        EXPECT_EQ(checkChunks(bytes), "") << e.name;
    }
}

TEST(DemoImagePack, KeySizesFitTheLayout) {
    struct Exact {
        const char* name;
        int w, h;
    } exact[] = {
        {"dong_37-1.png", 1024, 768},  // the backdrop fills the design space
        {"4_point_1.png", 10, 10},     // only a 10x10 region of the dots is shown
        {"4_point_2.png", 10, 10},
    };
    for (const auto& c : exact) {
        Size s = packedSize(c.name);
        EXPECT_EQ(s.w, c.w) << c.name;
        EXPECT_EQ(s.h, c.h) << c.name;
    }
    // Chapter buttons sit in 134-unit columns and rows 150 units apart.
    for (const char* name : {"btn_plag_20-1.png", "btn_plag_20-2.png"}) {
        Size s = packedSize(name);
        // The upper limits alone would accept a zero width, which is what Size starts with.
        EXPECT_GT(s.w, 0) << name;
        EXPECT_LE(s.w, 134) << name;
        EXPECT_LE(s.h, 150) << name;
    }
}

TEST(DemoImagePack, FramesOfOneAnimationShareASize) {
    const std::set<std::string> animated = {
        "dong_11-", "dong_13-", "dong_16-", "dong_18-", "dong_3_",     "dong_8_",
        "dong_15_", "dong_19_", "dong_53_", "dong_72_", "dong_73_",    "dong_74_",
        "dong_77_", "dong_78_", "dong_79_", "dong_1-",  "btn_plag_2-", "btn_plag_18-"};
    std::map<std::string, std::vector<const tools::ImageEntry*>> byFamily;
    for (const auto& e : manifest().entries()) {
        auto family = tools::ImageManifest::family(e.name);
        if (animated.count(family)) byFamily[family].push_back(&e);
    }
    // Only listed families become keys, so equal counts mean that none of them is absent from the
    // manifest.
    EXPECT_EQ(byFamily.size(), animated.size());
    for (const auto& [family, frames] : byFamily) {
        EXPECT_GE(frames.size(), 2u) << family;
        for (const auto* f : frames) {
            EXPECT_EQ(f->width, frames.front()->width) << f->name;
            EXPECT_EQ(f->height, frames.front()->height) << f->name;
        }
    }
}

// Every image file that the app's own code names must be in the pack, so a screen never
// draws an empty sprite in the demo build. Names built with a format ("%d") are skipped.
TEST(DemoImagePack, CoversEveryImageTheCodeNames) {
    std::set<std::string> packed;
    for (const auto& e : manifest().entries()) packed.insert(e.name);
    // The quotes belong to the match and a slash is not in the set, so the literal has to be a
    // bare file name; group 1 is that name without its quotes.
    const std::regex literal(R"re("([A-Za-z0-9_.%-]+\.png)")re");
    for (const char* dir : {"app", "screens", "scenes"}) {
        // Iterating over a folder that does not exist would throw.
        if (!fs::exists(packfiles::source / dir)) continue;
        for (const auto& file : fs::recursive_directory_iterator(packfiles::source / dir)) {
            auto ext = file.path().extension();
            if (ext != ".cpp" && ext != ".h") continue;
            auto bytes = readAll(file.path());
            std::string text(bytes.begin(), bytes.end());
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
                std::string name = (*it)[1];
                if (name.find('%') != std::string::npos) continue;
                EXPECT_TRUE(packed.count(name)) << name << " named in " << file.path();
            }
        }
    }
}
