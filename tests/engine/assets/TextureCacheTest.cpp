// Images come to the loader as the bytes the asset store hands over, so a store without
// file paths (an app package) serves them; each failure is named once.
#include <gtest/gtest.h>

#include "engine/assets/TextureCache.h"
#include "platform/headless/PngHeaderLoader.h"
#include "tests/support/MemoryAssets.h"
#include "tests/support/RecordingLog.h"
#include "tests/support/TempDir.h"

namespace {

TEST(TextureCache, DecodesFromBytesOnceAndNamesEachFailureOnce) {
    testsupport::MemoryAssets assets;
    assets.files["a.png"] = testsupport::pngFile(30, 20);
    assets.files["junk.png"] = "not a png at all, but long enough";
    headless::PngHeaderLoader loader;
    testsupport::RecordingLog log;
    engine::TextureCache cache(loader, assets, log);

    auto a = cache.get("a.png");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->width(), 30);
    EXPECT_EQ(a->height(), 20);
    EXPECT_EQ(cache.get("a.png").get(), a.get());
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(cache.get("junk.png"));
        EXPECT_FALSE(cache.get("gone.png"));
    }
    EXPECT_EQ(log.lines, (std::vector<std::string>{"image unreadable: junk.png",
                                                   "image not found: gone.png"}));
}

}  // namespace

namespace {

// Files expected ahead of their loads give the same textures and the same log lines as
// files loaded one at a time, the missing, damaged and too large ones included.
TEST(TextureCache, ExpectedFilesLoadAsTheyWouldHaveLoaded) {
    testsupport::MemoryAssets assets;
    assets.files["a.png"] = testsupport::pngFile(30, 20);
    assets.files["b.png"] = testsupport::pngFile(7, 9);
    assets.files["junk.png"] = "not a png at all, but long enough";
    assets.files["cut.png"] = testsupport::pngFile(30, 20).substr(0, 50);
    std::string huge = testsupport::pngFile(1, 1);
    huge[16] = '\x7F';  // a width the header claims past every bound
    assets.files["huge.png"] = huge;
    const std::vector<std::string> names = {"a.png",   "junk.png", "gone.png",
                                            "cut.png", "huge.png", "b.png"};
    auto loadAll = [&](bool expectFirst) {
        headless::PngHeaderLoader loader;
        testsupport::RecordingLog log;
        engine::TextureCache cache(loader, assets, log);
        if (expectFirst) cache.expect(names);
        std::vector<std::string> seen;
        for (const std::string& name : names) {
            auto texture = cache.get(name);
            seen.push_back(texture ? name + " " + std::to_string(texture->width()) + "x" +
                                         std::to_string(texture->height()) +
                                         (texture->isOpaque() ? " opaque" : "")
                                   : name + " none");
        }
        seen.insert(seen.end(), log.lines.begin(), log.lines.end());
        return seen;
    };
    std::vector<std::string> plain = loadAll(false);
    EXPECT_EQ(plain.size(), names.size() + 4) << "four failures logged";
    EXPECT_EQ(loadAll(true), plain);
}

}  // namespace
