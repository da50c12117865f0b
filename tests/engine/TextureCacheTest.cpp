// Images come to the loader as the bytes the asset store hands over, so a store without
// file paths (an app package) serves them; each failure is named once.
#include <gtest/gtest.h>

#include "engine/TextureCache.h"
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
