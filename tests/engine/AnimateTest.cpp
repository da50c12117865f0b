#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Sprite.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// Just enough of a PNG for its size to be read.
void writePng(const std::filesystem::path& path, std::uint32_t w, std::uint32_t h) {
    unsigned char bytes[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                               0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<unsigned char>(w >> (24 - 8 * i));
        bytes[20 + i] = static_cast<unsigned char>(h >> (24 - 8 * i));
    }
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes), 24);
}

class AnimateTest : public ::testing::Test {
  protected:
    ~AnimateTest() override { std::filesystem::remove_all(assetPath()); }

    static std::filesystem::path assetPath() {
        // One folder per process: CTest runs the tests of this file side by side.
        return std::filesystem::path(::testing::TempDir()) /
               ("animate_test_assets_" + std::to_string(getpid()));
    }
    static headless::HeadlessOptions options() {
        headless::HeadlessOptions o;
        o.assetDir = assetDir();
        return o;
    }
    static std::string assetDir() {
        auto dir = assetPath();
        std::filesystem::create_directories(dir);
        writePng(dir / "a.png", 10, 10);
        writePng(dir / "b.png", 20, 30);
        writePng(dir / "c.png", 40, 50);
        return dir.string();
    }

    std::string shown() const { return sprite->describe(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) sprite->stepActions(kFrame);
    }

    headless::HeadlessPlatform p{options()};
    RefPtr<Sprite> sprite = Sprite::create(p.engine(), "a.png");
};

}  // namespace

TEST_F(AnimateTest, FramesFromFilesAreWholeImagesNamedAfterThem) {
    auto animation =
        Animation::createFromFiles(p.engine(), {"b.png", "missing.png", "c.png"}, 0.2f, true);
    ASSERT_EQ(animation->frames().size(), 3u);
    EXPECT_EQ(animation->frames()[0]->name(), "b.png");
    EXPECT_EQ(animation->frames()[0]->rect(), Rect(0, 0, 20, 30));
    // A missing image keeps its slot, so the timing stays as asked, and is logged once.
    EXPECT_EQ(animation->frames()[1]->size(), Size());
    EXPECT_EQ(p.log().lines(), std::vector<std::string>{"image not found: missing.png"});
    EXPECT_FLOAT_EQ(animation->duration(), 0.6f);
    EXPECT_FLOAT_EQ(Animate::create(animation)->duration(), 0.6f);
}

TEST_F(AnimateTest, PlaysEachFrameForItsDelayThenRestoresTheOriginal) {
    for (bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "restoring" : "keeping the last frame");
        sprite = Sprite::create(p.engine(), "a.png");
        sprite->runAction(Animate::create(
            Animation::createFromFiles(p.engine(), {"b.png", "c.png"}, 0.25f, restore)));
        frames(1);
        EXPECT_EQ(shown(), "b.png");
        EXPECT_EQ(sprite->contentSize(), Size(20, 30));
        frames(13);
        EXPECT_EQ(shown(), "b.png");
        frames(1);
        EXPECT_EQ(shown(), "c.png");
        frames(15);
        EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
        EXPECT_EQ(shown(), restore ? "a.png" : "c.png");
        EXPECT_EQ(sprite->contentSize(), restore ? Size(10, 10) : Size(40, 50));
    }
}

TEST_F(AnimateTest, RepeatedForeverItLoopsInStep) {
    sprite->runAction(RepeatForever::create(
        Animate::create(Animation::createFromFiles(p.engine(), {"b.png", "c.png"}, 0.25f, true))));
    std::vector<std::string> seen;
    for (int i = 0; i < 8; ++i) {
        frames(i == 0 ? 7 : 15);  // the middle of each frame's quarter second
        seen.push_back(shown());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"b.png", "c.png", "b.png", "c.png", "b.png", "c.png",
                                              "b.png", "c.png"}));
    // Stopped half-way, it gives the original frame back and leaves the sprite alone after.
    sprite->stopAllActions();
    EXPECT_EQ(shown(), "a.png");
    frames(30);
    EXPECT_EQ(shown(), "a.png");
}

// A second run started while the first shows one of its frames gives back the sprite's own
// image, not that frame; a run that keeps its last frame makes it the sprite's own.
TEST_F(AnimateTest, OverlappingRunsGiveBackTheImageFromBeforeBoth) {
    auto animation = Animation::createFromFiles(p.engine(), {"b.png", "c.png"}, 0.25f, true);
    sprite->runAction(Animate::create(animation));
    frames(20);  // the first run shows c.png
    sprite->runAction(Animate::create(animation));
    frames(60);
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(shown(), "a.png");
    EXPECT_EQ(sprite->contentSize(), Size(10, 10));

    sprite->runAction(
        Animate::create(Animation::createFromFiles(p.engine(), {"b.png", "c.png"}, 0.25f, false)));
    frames(31);
    sprite->runAction(Animate::create(animation));
    frames(31);
    EXPECT_EQ(shown(), "c.png");
}

TEST_F(AnimateTest, OnAPlainNodeItOnlyTakesItsTime) {
    auto node = Node::create();
    int done = 0;
    node->runAction(Sequence::create(
        {Animate::create(Animation::createFromFiles(p.engine(), {"b.png"}, 0.1f, true)),
         CallFunc::create([&] { ++done; })}));
    for (int i = 0; i < 5; ++i) node->stepActions(kFrame);
    EXPECT_EQ(done, 0);
    node->stepActions(kFrame);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(node->contentSize(), Size());
}

TEST_F(AnimateTest, OutlivesItsSpriteSafely) {
    auto animate =
        Animate::create(Animation::createFromFiles(p.engine(), {"b.png", "c.png"}, 0.25f, true));
    sprite->runAction(animate);
    frames(20);
    sprite.reset();  // the sprite goes while the animation, held here, still runs
    EXPECT_EQ(animate->target(), nullptr);
    auto next = Sprite::create(p.engine(), "a.png");
    next->runAction(animate);  // and it can run again elsewhere
    next->stepActions(kFrame);
    EXPECT_EQ(next->describe(), "b.png");
}
