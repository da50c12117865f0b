#include "scenes/SampleLayer1.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/scenes/SceneFixture.h"

using engine::Vec2;
using primer::SampleLayer1;
using scenetest::SceneFixture;

namespace {

struct Scene1 : ::testing::Test {
    SceneFixture f{{.width = 1.25f, .height = 0.8f, .seed = 3}};
    SampleLayer1* layer = static_cast<SampleLayer1*>(f.show(SampleLayer1::create(f.engine())));
    engine::Node* leading = f.child(SampleLayer1::kLeadingCrab);
    engine::Node* following = f.child(SampleLayer1::kFollowingCrab);
};

TEST_F(Scene1, FollowingCrabStartsAHundredUnitsRightOfTheLeadingOne) {
    EXPECT_FLOAT_EQ(leading->position().x, 622.15f * 1.25f);
    EXPECT_FLOAT_EQ(following->position().x, 622.15f * 1.25f + 100 * 1.25f);
    EXPECT_FLOAT_EQ(following->position().y, 93.625f * 0.8f);
    // The first target is drawn during initialisation.
    EXPECT_FLOAT_EQ(layer->pangXiePos().y, 93.625f * 0.8f);
}

// A hundred walks of each crab: every target is a whole design x from 300 to 699 at the
// crabs' height, the follower always ends 50 units left of it, one crab moves at a time.
// A walk is seen by its start, since a target can repeat (the crab then stands still).
TEST_F(Scene1, CrabsTakeTurnsForEverWithoutDrift) {
    const float y = 93.625f * 0.8f;
    Vec2 target = layer->pangXiePos();
    int walks = 0, frame = 0, lastStart = 0;
    bool leadingMoved = true, followerMoved = false;  // the first walk starts at init
    while (walks < 100) {
        f.frames(1);
        ++frame;
        bool leadingMoves = leading->numberOfRunningActions() > 0;
        bool followerMoves = following->numberOfRunningActions() > 0;
        ASSERT_FALSE(leadingMoves && followerMoves) << "frame " << frame;
        ASSERT_EQ(leading->position().y, y);
        ASSERT_EQ(following->position().y, y);
        if (followerMoves && !followerMoved) {
            EXPECT_NEAR(leading->position().x, target.x, 1e-3f);
        }
        if (leadingMoves && !leadingMoved) {
            // Both walks of a cycle are over: 6 s, give or take a frame a walk.
            EXPECT_NEAR(frame - lastStart, 360, 2) << "walk " << walks;
            EXPECT_NEAR(following->position().x, target.x - 50 * 1.25f, 1e-3f);
            target = layer->pangXiePos();
            float design = target.x / 1.25f;
            EXPECT_GE(design, 300 - 1e-3f);
            EXPECT_LE(design, 699 + 1e-3f);
            EXPECT_NEAR(design, std::round(design), 1e-3f);
            lastStart = frame;
            ++walks;
        }
        leadingMoved = leadingMoves;
        followerMoved = followerMoves;
    }
}

// Ten minutes frame by frame: a crab never moves in the frame its walk is handed to it and
// the two never move in one frame, so each walks 180 frames and rests 180, and the leading
// crab sets out on its 100th walk in frame 35640, neither earlier nor later.
TEST_F(Scene1, HandOversTakeOneFrameWhicheverCrabHandsOver) {
    Vec2 leadingAt = leading->position(), followingAt = following->position();
    bool leadingWalks = true, followingWalks = false;
    int leadingStarts = 1;  // the first walk starts at init
    for (int frame = 1; frame <= 36000; ++frame) {
        f.frames(1);
        bool leadingMoved = leading->position() != leadingAt;
        bool followingMoved = following->position() != followingAt;
        bool leadingStarted = !leadingWalks && leading->numberOfRunningActions() > 0;
        bool followingStarted = !followingWalks && following->numberOfRunningActions() > 0;
        ASSERT_FALSE(leadingMoved && followingMoved) << "frame " << frame;
        ASSERT_FALSE(leadingStarted && leadingMoved) << "frame " << frame;
        ASSERT_FALSE(followingStarted && followingMoved) << "frame " << frame;
        if (leadingStarted) {
            ++leadingStarts;
            EXPECT_EQ(frame % 360, 0) << "frame " << frame;
        }
        if (followingStarted) {
            EXPECT_EQ(frame % 360, 180) << "frame " << frame;
        }
        leadingAt = leading->position();
        followingAt = following->position();
        leadingWalks = leading->numberOfRunningActions() > 0;
        followingWalks = following->numberOfRunningActions() > 0;
    }
    EXPECT_EQ(leadingStarts, 101);  // frames 360 to 36000
}

TEST_F(Scene1, BookTurnsItsPagesOnceAndShowsItsCoverAgain) {
    engine::Node* book = f.child(SampleLayer1::kBook);
    f.tap(f.centreOf(SampleLayer1::kBook));  // one frame of the animation has run
    std::vector<std::string> shown;
    for (int step = 0; step < 5; ++step) {
        shown.push_back(book->describe());
        f.seconds(0.3);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"dong_3_1.png", "dong_3_2.png", "dong_3_3.png",
                                               "dong_3_4.png", "dong_3_1.png"}));
    f.seconds(0.1);
    EXPECT_EQ(book->numberOfRunningActions(), 0u);
    EXPECT_EQ(book->describe(), "dong_3_1.png");
    EXPECT_EQ(book->contentSize(), scenetest::imageSize("dong_3_1.png"));
}

// A tap while the pages turn starts another run alongside; when both are over the book
// shows its cover, not the page the second tap found it on.
TEST_F(Scene1, SecondTapWhilePagesTurnStillEndsOnTheCover) {
    engine::Node* book = f.child(SampleLayer1::kBook);
    f.tap(f.centreOf(SampleLayer1::kBook));
    f.seconds(0.4);
    ASSERT_EQ(book->describe(), "dong_3_2.png");
    f.tap(f.centreOf(SampleLayer1::kBook));
    EXPECT_EQ(book->numberOfRunningActions(), 2u);
    f.seconds(2);
    EXPECT_EQ(book->numberOfRunningActions(), 0u);
    EXPECT_EQ(book->describe(), "dong_3_1.png");
}

}  // namespace
