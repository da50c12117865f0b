// A folder of assets counts its missing files from one listing: the count is the one that
// looking each name up gives, links, folders and names in subfolders included.
#include <gtest/gtest.h>

#include <filesystem>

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

}  // namespace
