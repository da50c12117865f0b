/*
 * Plays an animation's images on a sprite and checks which image and size it has after a given
 * number of frames. Time moves only through stepActions, a sixtieth of a second per call, so the
 * expectations count frames. The fixture writes three pictures to a temporary folder, the headless
 * platform reads them from there, and its engine makes the sprite. The tests go on to looping,
 * stopping, overlapping runs, a node without an image and an action that outlives its sprite.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Sprite.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TempDir.h"

using namespace engine;

namespace {

constexpr float kAnimateFrame = 1.0f / 60;

class AnimateTest : public ::testing::Test {
  protected:
    // The three sizes differ, so contentSize() alone tells which picture is shown.
    static headless::HeadlessOptions options(const testsupport::TempDir& dir) {
        testsupport::writePng(dir.path("a.png"), 10, 10);
        testsupport::writePng(dir.path("b.png"), 20, 30);
        testsupport::writePng(dir.path("c.png"), 40, 50);
        headless::HeadlessOptions o;
        o.assetDir = dir.path();
        return o;
    }

    std::string shown() const { return sprite->describe(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) sprite->stepActions(kAnimateFrame);
    }

    // Members are built in this order and destroyed in reverse: the folder must exist before
    // options() writes into it, and the platform before its engine makes the sprite.
    testsupport::TempDir assets{"primer-animate"};
    headless::HeadlessPlatform p{options(assets)};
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
    // Three slots of 0.2 s make 0.6 s; without the missing image's slot it would be 0.4 s.
    EXPECT_FLOAT_EQ(animation->duration(), 0.6f);
    EXPECT_FLOAT_EQ(Animate::create(animation)->duration(), 0.6f);
}

TEST_F(AnimateTest, PlaysEachFrameForItsDelayThenRestoresTheOriginal) {
    for (bool restore : {true, false}) {
        SCOPED_TRACE(restore ? "restoring" : "keeping the last frame");
        sprite = Sprite::create(p.engine(), "a.png");
        sprite->runAction(Animate::create(
            Animation::createFromFiles(p.engine(), {"b.png", "c.png"}, 0.25f, restore)));
        // A quarter second is 15 frames: b.png shows from the 1st step to the 14th, c.png from the
        // 15th, and the run is over by the 30th.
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
    // The samples fall at frames 7, 22, 37 and so on to 112, well away from the changes at
    // multiples of 15, so rounding in the summed steps cannot tip one into the next image.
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
    // The second run starts at frame 20, the first ends at frame 30, and 60 more frames finish
    // both. Had the second taken c.png for the original, the sprite would end on it.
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
    // 0.1 s is six frames, so the callback behind it in the sequence runs on the sixth step and
    // not by the fifth.
    for (int i = 0; i < 5; ++i) node->stepActions(kAnimateFrame);
    EXPECT_EQ(done, 0);
    node->stepActions(kAnimateFrame);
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
    // The old run had reached c.png by frame 20, so b.png here shows that the new run starts from
    // the beginning.
    next->stepActions(kAnimateFrame);
    EXPECT_EQ(next->describe(), "b.png");
}
