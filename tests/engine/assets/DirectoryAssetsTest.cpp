// A folder of assets counts its missing files from one listing: the count is the one that
// looking each name up gives, links, folders and names in subfolders included. What lies
// under a name is judged once opened: only a regular file is read, and never past the bound.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/assets/DirectoryAssets.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

TEST(DirectoryAssets, CountsMissingFilesAsLookingEachUpDoes) {
    testsupport::TempDir first, second;
    testsupport::writePng(first.path("a.png"), 1, 1);
    testsupport::writePng(second.path("b.png"), 1, 1);
    fs::create_directory(first.path("sub"));
    testsupport::writePng(first.path("sub/c.png"), 1, 1);
    fs::create_directory(first.path("folder.png"));
    fs::create_symlink(first.path("a.png"), first.path("link.png"));
    fs::create_symlink(first.path("nowhere.png"), first.path("dangling.png"));
    fs::create_symlink(first.path("sub"), first.path("folder-link.png"));
    engine::DirectoryAssets assets({first.path(), second.path()});
    const std::vector<std::string> names = {
        "a.png",      "b.png",        "sub/c.png",       "link.png", "gone.png",
        "folder.png", "dangling.png", "folder-link.png", "../a.png", ""};
    int lookedUp = 0;
    for (const std::string& name : names) lookedUp += assets.exists(name) ? 0 : 1;
    EXPECT_EQ(lookedUp, 6);
    EXPECT_EQ(assets.countMissing(names), lookedUp);
    EXPECT_EQ(engine::DirectoryAssets({first.path("none")}).countMissing(names), int(names.size()));
}

TEST(DirectoryAssets, ReadsOnlyARegularFileAndNeverPastTheBound) {
    testsupport::TempDir first, second;
    const std::string text(100, 'x');
    std::ofstream(first.path("small.txt"), std::ios::binary) << text;
    std::ofstream(second.path("fifo.txt"), std::ios::binary) << text;
    ASSERT_EQ(::mkfifo(first.path("fifo.txt").c_str(), 0600), 0);  // hides second's file
    ASSERT_EQ(::mkfifo(first.path("lone-fifo.txt").c_str(), 0600), 0);
    fs::create_directory(first.path("folder.txt"));
    std::ofstream(first.path("sparse.png"), std::ios::binary).close();
    fs::resize_file(first.path("sparse.png"), 1ull << 30);  // 1 GiB of holes
    fs::create_symlink("/dev/zero", first.path("zeros.txt"));
    // A regular file whose size says 0 and that holds more: read from what it gives.
    fs::create_symlink("/proc/self/maps", first.path("maps.txt"));
    engine::DirectoryAssets assets({first.path(), second.path()});

    struct Case {
        const char* name;
        std::uint64_t limit;
        std::optional<std::size_t> bytes;    // what is read, if anything
        std::optional<std::uint64_t> large;  // the size told for one refused on it
    };
    const Case cases[] = {
        {"small.txt", 100, 100, std::nullopt},
        {"small.txt", 99, std::nullopt, 100},
        {"fifo.txt", 100, 100, std::nullopt},  // a FIFO is skipped as a lookup skips it
        {"lone-fifo.txt", 100, std::nullopt, std::nullopt},
        {"folder.txt", 100, std::nullopt, std::nullopt},
        {"sparse.png", 64ull << 20, std::nullopt, 1ull << 30},
        {"zeros.txt", 64ull << 20, std::nullopt, std::nullopt},
        {"maps.txt", 10, std::nullopt, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " within " + std::to_string(c.limit));
        std::optional<std::uint64_t> large;
        auto got = assets.readWithin(c.name, c.limit, &large);
        EXPECT_EQ(got.has_value(), c.bytes.has_value());
        if (got && c.bytes) {
            EXPECT_EQ(got->size(), *c.bytes);
        }
        EXPECT_EQ(large, c.large);
    }
    EXPECT_GT(assets.readFile("maps.txt").value_or("").size(), 10u);
    EXPECT_FALSE(assets.readFile("lone-fifo.txt").has_value());
}

}  // namespace
