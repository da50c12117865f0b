// `primer --check-assets DIR` and the start-up warning about an assets folder, through the
// driver in this process, on copies of the demo pack with one fault each.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/design/AssetList.h"
#include "driver/AssetCheck.h"
#include "driver/Driver.h"
#include "engine/assets/ImageHeader.h"
#include "engine/services/AssetLimits.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

struct Outcome {
    int code = -1;
    std::vector<std::string> out, err;
};

std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
}

Outcome runPrimer(const std::vector<std::string>& args) {
    std::ostringstream out, err;
    Outcome r;
    r.code = driver::Driver(out, err).run(args);
    r.out = lines(out.str());
    r.err = lines(err.str());
    return r;
}

// `primer --check-assets PACK` with each backend's probe, the desktop's and headless's.
template <class Check>
void checkOnEachBackend(const fs::path& pack, Check check) {
    for (bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "desktop");
        std::vector<std::string> args = {"--check-assets", pack.string()};
        if (headless) args.insert(args.begin(), "--headless");
        check(runPrimer(args));
    }
}

void write(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

bool soundsWereMade() {
    return !fs::exists(fs::path(PRIMER_TEST_ASSETS) / ".sounds-missing");
}

std::string total(int problems) {
    return std::to_string(problems) + " problem" + (problems == 1 ? "" : "s") + " among the " +
           std::to_string(primer::AssetList::all().size()) + " files the screens and scenes name";
}

const std::string kTwoPassages =
    "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><array><string>a</string>"
    "<string>b</string></array></plist>\n";

}  // namespace

TEST(CheckAssets, TheDemoPackIsComplete) {
    if (!soundsWereMade()) GTEST_SKIP() << "the demo pack was made without its sounds";
    Outcome r = runPrimer({"--check-assets", PRIMER_TEST_ASSETS});
    EXPECT_EQ(r.code, 0);
    ASSERT_FALSE(r.out.empty());
    EXPECT_EQ(r.out.back(), "no problems among the " +
                                std::to_string(primer::AssetList::all().size()) +
                                " files the screens and scenes name, in " PRIMER_TEST_ASSETS);
    // Fonts come from the system: noted, not counted.
    for (std::size_t i = 0; i + 1 < r.out.size(); ++i)
        EXPECT_EQ(r.out[i].rfind("note: font ", 0), 0u) << r.out[i];
}

// One fault of each kind in a copy of the demo pack: each gives exactly one line, the
// closing count is theirs, and the exit code says the pack is not complete. With the
// desktop's loaders and with the headless backend's, which read only what it needs.
TEST(CheckAssets, NamesEachFaultOnceAndCountsThem) {
    if (!soundsWereMade()) GTEST_SKIP() << "the demo pack was made without its sounds";
    testsupport::TempDir tmp;
    const fs::path pack = tmp.path("pack");
    fs::copy(PRIMER_TEST_ASSETS, pack, fs::copy_options::recursive);
    fs::remove(pack / "pipa.ogg");
    write(pack / "dong_5-1.png", "not a picture");
    write(pack / "title.ogg", "");
    fs::copy_file(pack / "dong_37-1.png", pack / "btn_plag_20-1.png",
                  fs::copy_options::overwrite_existing);
    write(pack / "lrc.plist", kTwoPassages);
    write(pack / "fzkt.TTF", "not a font");

    const std::vector<std::string> expected = {
        "unreadable image dong_5-1.png: ",
        "unreadable sound title.ogg: ",
        "size of image btn_plag_20-1.png is 1024x768, the demo pack's is 120x120 (LevelView)",
        "unreadable font fzkt.TTF: ",
        "unusable passage file lrc.plist: holds 2 passages, the screens show 45 (JingDu, TongDu)",
        "missing sound pipa.ogg (SampleLayer8)",
    };
    checkOnEachBackend(pack, [&](const Outcome& r) {
        EXPECT_EQ(r.code, driver::Driver::kAssetsIncomplete);
        ASSERT_FALSE(r.out.empty());
        EXPECT_EQ(r.out.back(), total(int(expected.size())) + ", in " + pack.string());
        std::vector<std::string> reported(r.out.begin(), r.out.end() - 1);
        std::erase_if(reported, [](const std::string& l) { return l.starts_with("note: "); });
        ASSERT_EQ(reported.size(), expected.size()) << ::testing::PrintToString(reported);
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(reported[i].rfind(expected[i], 0), 0u) << reported[i];
    });
}

// Passages the reading screen's text box cannot show whole are named, the first and how
// many more, by the backend's own text renderer: with the desktop's fonts and headless.
TEST(CheckAssets, NamesPassagesLongerThanTheReadingScreensTextBox) {
    testsupport::TempDir tmp;
    const fs::path pack = tmp.path("pack");
    fs::create_directory(pack);
    for (const auto& entry : fs::directory_iterator(PRIMER_TEST_ASSETS))
        if (entry.path().filename() != "lrc.plist")
            fs::create_symlink(entry.path(), pack / entry.path().filename());
    auto lines = [](int n) {
        std::string text;
        for (int i = 0; i < n; ++i) text += "一东二冬三江四支五微六鱼\n";
        return text;
    };
    std::string longLine;
    for (int i = 0; i < 40000; ++i) longLine += "云对雨，雪对风，";
    std::string plist = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><array>";
    for (int i = 0; i < 45; ++i)
        plist += "<string>" +
                 (i == 3    ? lines(30)  // far too many lines
                  : i == 7  ? longLine   // a megabyte on one line
                  : i == 9  ? lines(14)  // fits
                  : i == 11 ? lines(22)  // a few lines too many
                            : lines(2)) +
                 "</string>";
    write(pack / "lrc.plist", plist + "</array></plist>\n");
    checkOnEachBackend(pack, [&](const Outcome& r) {
        EXPECT_EQ(r.code, driver::Driver::kAssetsIncomplete);
        std::vector<std::string> reported = r.out;
        std::erase_if(reported, [](const std::string& l) { return l.starts_with("note: "); });
        EXPECT_EQ(reported, (std::vector<std::string>{
                                "passage file lrc.plist: passage 3 is longer than the reading "
                                "screen's text box can show (and 2 more) (JingDu, TongDu)",
                                total(1) + ", in " + pack.string()}));
    });
}

TEST(CheckAssets, AnEmptyFolderLacksEveryFileAndAMissingOneIsABadFlag) {
    testsupport::TempDir tmp;
    Outcome empty = runPrimer({"--check-assets", tmp.path()});
    EXPECT_EQ(empty.code, driver::Driver::kAssetsIncomplete);
    const int required = primer::AssetList::requiredCount();
    ASSERT_EQ(empty.out.back(), total(required) + ", in " + tmp.path());
    EXPECT_EQ(std::count_if(empty.out.begin(), empty.out.end(),
                            [](const std::string& l) { return l.starts_with("missing "); }),
              required);

    Outcome none = runPrimer({"--check-assets", tmp.path("nothing-here")});
    EXPECT_EQ(none.code, driver::Driver::kUsageError);
    EXPECT_EQ(none.err, std::vector<std::string>{"primer: --check-assets " +
                                                 tmp.path("nothing-here") + " is not a folder"});
}

// The first 33 bytes of a PNG file: its signature and a header claiming `width`x`height`,
// with nothing after it.
std::string pngHeaderOnly(std::uint32_t width, std::uint32_t height) {
    std::string png = testsupport::pngFile(1, 1).substr(0, 33);
    for (int i = 0; i < 4; ++i) {
        png[std::size_t(16 + i)] = char(width >> (24 - 8 * i));
        png[std::size_t(20 + i)] = char(height >> (24 - 8 * i));
    }
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    for (int i = 0; i < 4; ++i) png[std::size_t(29 + i)] = char(crc >> (24 - 8 * i));
    return png;
}

TEST(CheckAssets, AFileTheAppWouldRefuseIsNamedAsTheAppNamesItWithoutDecodingIt) {
    testsupport::TempDir tmp;
    const fs::path pack = tmp.path("pack");
    fs::create_directory(pack);
    // A picture one side over the bound decodes in a moment, so a check that decoded it
    // would take it; one of 30000x30000 would take gigabytes.
    testsupport::writePng((pack / "dong_5-1.png").string(), engine::kMaxImageSide + 8, 10);
    write(pack / "dong_7-1.png", pngHeaderOnly(30000, 30000));
    write(pack / "dong_4-1.png", "");
    // Sparse files over their kind's bound.
    auto sparse = [&](const char* name, std::uint64_t size) {
        write(pack / name, "");
        fs::resize_file(pack / name, size);
    };
    sparse("dong_37-1.png", engine::AssetLimits::kPictureBytes + 1);
    sparse("title.ogg", engine::AssetLimits::kSoundBytes + 1);
    sparse("lrc.plist", engine::AssetLimits::kPassageBytes + 1);
    const std::string bound = "more than 8192 pixels a side or 16777216 in all";
    const std::vector<std::string> expected = {
        "unreadable image dong_4-1.png: empty file",
        "unreadable image dong_5-1.png: image too large: 8200x10, " + bound,
        "unreadable image dong_7-1.png: image too large: 30000x30000, " + bound,
        "unreadable image dong_37-1.png: too large: 67108865 bytes, more than 64 MiB",
        "unreadable sound title.ogg: too large: 33554433 bytes, more than 32 MiB",
        "unusable passage file lrc.plist: too large: 4194305 bytes, more than 4 MiB",
    };
    checkOnEachBackend(pack, [&](const Outcome& r) {
        EXPECT_EQ(r.code, driver::Driver::kAssetsIncomplete);
        std::vector<std::string> found;
        for (const std::string& line : r.out)
            if (!line.starts_with("missing ") && !line.starts_with("note: ") &&
                line.find(" problems among ") == std::string::npos)
                found.push_back(line.substr(0, line.rfind(" (")));  // who uses it aside
        std::sort(found.begin(), found.end());
        std::vector<std::string> sorted = expected;
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(found, sorted);
    });
}

// A damaged PNG gets the same verdict in the same words from each backend.
TEST(CheckAssets, ADamagedPictureCannotBeReadOnEitherBackend) {
    testsupport::TempDir tmp;
    const fs::path pack = tmp.path("pack");
    fs::create_directory(pack);
    std::vector<std::string> expected;
    const char* names[] = {"dong_4-1.png", "dong_5-1.png",  "dong_7-1.png", "dong_8-1.png",
                           "dong_9-1.png", "dong_11-1.png", "dong_13-1.png"};
    auto damaged = testsupport::damagedPngs();
    ASSERT_LE(damaged.size(), std::size(names));
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        write(pack / names[i], damaged[i].bytes);
        expected.push_back(std::string("unreadable image ") + names[i] + ": cannot be read");
    }
    std::sort(expected.begin(), expected.end());
    checkOnEachBackend(pack, [&](const Outcome& r) {
        std::vector<std::string> found;
        for (const std::string& line : r.out)
            if (line.starts_with("unreadable image "))
                found.push_back(line.substr(0, line.rfind(" (")));
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, expected);
    });
}

TEST(CheckAssets, OnlyASizeThatMovesTheLayoutCounts) {
    struct Case {
        engine::Size size, demo;
        bool moves;
    } cases[] = {
        {{120, 120}, {120, 120}, false},
        {{119, 121}, {120, 120}, false},    // a pixel either way
        {{1034, 768}, {1024, 768}, false},  // within 2 %
        {{123, 120}, {120, 120}, true},     // 3 pixels on a 120-pixel side
        {{1024, 790}, {1024, 768}, true},
        {{10, 12}, {10, 10}, true},      // small pictures: more than a pixel
        {{240, 240}, {120, 120}, true},  // drawn for a denser screen
    };
    for (const auto& c : cases)
        EXPECT_EQ(driver::AssetCheck::movesLayout(c.size, c.demo), c.moves)
            << c.size.width << "x" << c.size.height;
}

TEST(CheckAssets, PassageFileCountsItsStringsOrSaysWhatIsWrong) {
    std::string error;
    EXPECT_EQ(driver::AssetCheck::countPassages(kTwoPassages, error), 2u);
    for (const char* bad :
         {"", "<plist><array><string>a</string>", "<plist><dict/></plist>",
          "<plist><array><string>a</string><integer>1</integer></array></plist>"}) {
        error.clear();
        EXPECT_FALSE(driver::AssetCheck::countPassages(bad, error)) << bad;
        EXPECT_FALSE(error.empty()) << bad;
    }
}

// A run on a folder that lacks what the screens name says so on standard error, once,
// counting the files and naming the folder; a complete one says nothing about it.
TEST(CheckAssets, ARunOnAnIncompleteFolderSaysSoOnceOnStandardError) {
    testsupport::TempDir tmp;
    write(tmp.path("s.txt"), "wait 0.5\n");
    fs::create_directory(tmp.path("pack"));
    fs::copy_file(fs::path(PRIMER_TEST_ASSETS) / "dong_37-1.png", tmp.path("pack/dong_37-1.png"));
    auto runOn = [&](const std::string& assets) {
        return runPrimer({"--headless", "--assets", assets, "--script", tmp.path("s.txt"),
                          "--trace", tmp.path("trace"), "--settings", tmp.path("settings")});
    };
    Outcome r = runOn(tmp.path("pack"));
    EXPECT_EQ(r.code, 0);
    const int required = primer::AssetList::requiredCount();
    EXPECT_EQ(r.err, std::vector<std::string>{"primer: " + std::to_string(required - 1) +
                                              " of the " + std::to_string(required) +
                                              " asset files the screens name are not in " +
                                              tmp.path("pack") + " (primer --check-assets " +
                                              tmp.path("pack") + " lists them)"});
    if (!soundsWereMade()) return;
    EXPECT_EQ(runOn(PRIMER_TEST_ASSETS).err, std::vector<std::string>{});
}
