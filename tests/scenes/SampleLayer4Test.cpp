/*
 * Drives the scene by simulated taps and frames and checks where its balls, its swinging sprite
 * and its cloud end up. A tapped ball flies up to y 800 for five seconds, and the end of the
 * flight runs a recover step that looks for a ball at the top, so flights of several balls can
 * affect one another. The swing and the cloud are followed for ten minutes to show drift or a
 * stray step.
 */
#include "scenes/SampleLayer4.h"

#include <gtest/gtest.h>

#include "tests/scenes/SceneFixture.h"

using engine::Node;
using engine::Vec2;
using primer::SampleLayer4;
using scenetest::kH;
using scenetest::kW;
using scenetest::SceneFixture;

namespace {

struct Scene4 : ::testing::Test {
    // Must stay declared before layer, whose initialiser uses it; the fixed seed makes the random
    // draws repeat from run to run.
    SceneFixture f{{.width = kW, .height = kH, .seed = 9}};
    SampleLayer4* layer = static_cast<SampleLayer4*>(f.show(SampleLayer4::create(f.engine())));
    Node* ball(int tag) { return f.child(tag); }
    // The table holds top-left corners and starts at tag 3, so half the image size is added to x
    // and taken from y to get the centre.
    Vec2 home(int tag) {
        engine::Size s = scenetest::imageSize("dong_42_1.png");
        Vec2 p = SampleLayer4::kBallHomes[tag - 3];
        return {(p.x + s.width / 2) * kW, (p.y - s.height / 2) * kH};
    }
};

TEST_F(Scene4, HitBallFliesStraightUpForFiveSecondsAndIsPutBackHome) {
    f.tap(f.centreOf(4));
    // Stops just short of the 300 frames of the flight; the three frames further down carry it
    // past the end and through the recover.
    for (int frame = 0; frame < 5 * 60 - 2; ++frame) {
        f.frames(1);
        ASSERT_EQ(ball(4)->position().x, home(4).x);
        ASSERT_LT(ball(4)->position().y, 800 * kH);
    }
    EXPECT_GT(ball(4)->position().y, 790 * kH);
    f.frames(3);
    EXPECT_EQ(ball(4)->position(), home(4));
    EXPECT_EQ(ball(4)->numberOfRunningActions(), 0u);
}

TEST_F(Scene4, HitAgainInFlightEachFlightEndsWithItsOwnRecover) {
    f.tap(f.centreOf(3));
    f.seconds(2);
    f.tap(f.centreOf(3));  // hit where it is now
    EXPECT_EQ(ball(3)->numberOfRunningActions(), 2u);
    // 5.5 s after the first tap: that flight ended at 5 s, the second lasts until 7 s.
    f.seconds(3.5);  // the first flight is over and put the ball back; the second goes on
    EXPECT_EQ(ball(3)->numberOfRunningActions(), 1u);
    EXPECT_GT(ball(3)->position().y, home(3).y);
    f.seconds(2);
    EXPECT_EQ(ball(3)->position(), home(3));
    EXPECT_EQ(ball(3)->numberOfRunningActions(), 0u);
}

TEST_F(Scene4, RecoverPutsBackTheFirstBallAtTheTopNotTheOneWhoseFlightEnded) {
    ball(3)->setPosition(home(3).x, 800 * kH);  // ball 3 stands at the top already
    f.tap(f.centreOf(5));
    f.seconds(5.1);
    EXPECT_EQ(ball(3)->position(), home(3));
    EXPECT_EQ(ball(5)->position(), Vec2(home(5).x, 800 * kH));  // left up there
    // Ball 3 is home by now, so the search gets as far as ball 5.
    layer->bollRecover();
    EXPECT_EQ(ball(5)->position(), home(5));
    layer->bollRecover();  // none at the top: nothing moves
    EXPECT_EQ(ball(4)->position(), home(4));
}

// The swing turns to +5 and -5 degrees on a 2 s cycle; after ten minutes it is still in
// step with the clock.
TEST_F(Scene4, SwingStaysInStepForTenMinutes) {
    Node* swinging = f.child(SampleLayer4::kSwinging);
    for (int cycle = 0; cycle < 300; ++cycle) {
        f.seconds(1);
        ASSERT_NEAR(swinging->rotation(), 5, 0.01f) << "cycle " << cycle;
        f.seconds(1);
        ASSERT_NEAR(swinging->rotation(), -5, 0.01f) << "cycle " << cycle;
    }
}

TEST_F(Scene4, CloudWandersInsideItsBoxForTenMinutes) {
    Node* cloud = f.child(SampleLayer4::kCloud);
    Vec2 tenSecondsAgo = cloud->position();
    for (int frame = 1; frame <= 10 * 60 * 60; ++frame) {
        f.frames(1);
        // Back to design units, in which the box is given.
        Vec2 p{cloud->position().x / kW, cloud->position().y / kH};
        ASSERT_GE(p.x, 129.975f - 1e-2f);
        ASSERT_LE(p.x, 628.975f + 1e-2f);
        ASSERT_GE(p.y, 221.1f - 1e-2f);
        ASSERT_LE(p.y, 420.1f + 1e-2f);
        // 600 frames are 10 s; a cloud at the same point after that long would have stopped
        // wandering.
        if (frame % 600) continue;
        ASSERT_NE(cloud->position(), tenSecondsAgo) << "frame " << frame;
        tenSecondsAgo = cloud->position();
    }
}

}  // namespace
