// Every reader of a whole asset asks its size first and refuses one over its kind's bound
// with its usual line, before a byte of it is read: a store that hands over bytes at a
// cost (a host's, across JNI) never hands over a huge one.
#include <gtest/gtest.h>

#include <functional>

#include "engine/services/AssetLimits.h"
#include "engine/assets/PropertyList.h"
#include "engine/assets/TextureCache.h"
#include "platform/headless/HeadlessAudio.h"
#include "platform/headless/PngHeaderLoader.h"
#include "screens/reading/PassageTexts.h"
#include "tests/support/RecordingLog.h"

namespace {

// A store whose every asset says it is just over `size` bytes; its bytes must never be
// asked for.
class HugeAssets : public engine::AssetFiles {
  public:
    explicit HugeAssets(std::uint64_t size) : size_(size) {}
    [[nodiscard]] std::optional<std::string> readFile(const std::string& name) const override {
        ADD_FAILURE() << name << " read whole despite its size";
        return std::nullopt;
    }
    std::optional<std::uint64_t> size(const std::string&) const override { return size_; }
    std::optional<std::string> fullPath(const std::string&) const override { return std::nullopt; }

  private:
    std::uint64_t size_;
};

TEST(AssetBounds, EachKindIsRefusedOverItsBoundBeforeItIsRead) {
    using engine::AssetLimits;
    struct Case {
        const char* kind;
        std::uint64_t limit;
        std::function<void(const engine::AssetFiles&, engine::Log&)> use;
        std::string line;  // the reader's line, for a file of limit + 1 bytes
    };
    const Case cases[] = {
        {"picture", AssetLimits::kPictureBytes,
         [](const engine::AssetFiles& assets, engine::Log& log) {
             headless::PngHeaderLoader loader;
             engine::TextureCache cache(loader, assets, log);
             EXPECT_FALSE(cache.get("big.png"));
         },
         "image too large: big.png is 67108865 bytes, more than 64 MiB"},
        {"sound", AssetLimits::kSoundBytes,
         [](const engine::AssetFiles& assets, engine::Log& log) {
             headless::HeadlessAudio audio(assets, log);
             audio.preloadEffect("big.ogg");
             audio.playEffect("big.ogg", false);
         },
         "sound too large: big.ogg is 33554433 bytes, more than 32 MiB"},
        {"passage file", AssetLimits::kPassageBytes,
         [](const engine::AssetFiles& assets, engine::Log& log) {
             EXPECT_EQ(primer::PassageTexts::load(assets, log).count(), 0);
         },
         "lrc.plist: 4194305 bytes, more than 4 MiB, not read; 0 passages"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        HugeAssets assets(c.limit + 1);
        testsupport::RecordingLog log;
        c.use(assets, log);
        EXPECT_EQ(log.lines, std::vector<std::string>{c.line}) << "once, however often asked";
    }
}

}  // namespace
