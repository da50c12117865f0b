/*
 * Follows a picture that rises 150 units in three seconds when tapped and then glides home in
 * three more, and a node without an image that drifts sideways. Overlapping taps are checked by
 * the number of running actions, since a second rise starts from wherever the picture is and
 * brings its own glide.
 */
#include "scenes/SampleLayer5.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/scenes/SceneFixture.h"

using engine::Node;
using engine::Vec2;
using primer::SampleLayer5;
using scenetest::kH;
using scenetest::kW;
using scenetest::SceneFixture;

namespace {

struct Scene5 : ::testing::Test {
    SceneFixture f{{.width = kW, .height = kH, .seed = 2}};
    SampleLayer5* layer = static_cast<SampleLayer5*>(f.show(SampleLayer5::create(f.engine())));
    Node* picture = f.child(SampleLayer5::kRising);
    // Centre of the picture at rest, from its top-left corner at 200, 219.75.
    Vec2 home() {
        engine::Size s = scenetest::imageSize("dong_29_1.png");
        return {(200 + s.width / 2) * kW, (219.75f - s.height / 2) * kH};
    }
};

TEST_F(Scene5, TapRaisesThePictureAHundredAndFiftyUnitsThenItGlidesBack) {
    f.tap(f.centreOf(SampleLayer5::kRising));
    // The tap has already run one frame, so one less is needed to land on the top of the rise.
    f.seconds(3 - 1.0 / 60);
    EXPECT_NEAR(picture->position().y, home().y + 150 * kH, 1e-3f);
    EXPECT_EQ(picture->position().x, home().x);
    // Half of the glide: 75 of the 150 units are left.
    f.seconds(1.5);
    EXPECT_NEAR(picture->position().y, home().y + 75 * kH, 0.5f);
    f.seconds(1.6);
    EXPECT_EQ(picture->position(), home());
    EXPECT_EQ(picture->numberOfRunningActions(), 0u);
}

TEST_F(Scene5, TapDuringTheRiseStartsAnotherRiseAndEachEndsWithItsOwnGlide) {
    f.tap(f.centreOf(SampleLayer5::kRising));
    f.seconds(1.5);
    float reached = picture->position().y;
    f.tap(f.centreOf(SampleLayer5::kRising));
    EXPECT_EQ(picture->numberOfRunningActions(), 2u);
    f.seconds(3);  // the second rise is about to end; the first one's glide runs
    EXPECT_NEAR(picture->position().y, reached + 150 * kH, 3);
    // 6.3 s after the first tap: its glide ended at 6 s, the second runs from 4.5 to 7.5 s.
    f.seconds(1.8);  // the first glide is over, the second one still runs
    EXPECT_EQ(picture->numberOfRunningActions(), 1u);
    f.seconds(1.5);
    EXPECT_EQ(picture->position(), home());
    EXPECT_EQ(picture->numberOfRunningActions(), 0u);
}

// The node without an image draws nothing and has no size; it wanders sideways only.
TEST_F(Scene5, ImagelessNodeWandersSidewaysAtItsHeightAndDrawsNothing) {
    Node* cloud = f.child(SampleLayer5::kCloud);
    EXPECT_EQ(cloud->contentSize(), engine::Size());
    EXPECT_EQ(cloud->position(), Vec2(301.475f * kW, 39.1f * kH));
    // A ninth quad would mean that the imageless node is drawn.
    EXPECT_EQ(f.platform().renderer().quads().size(), 8u);  // background and seven pictures
    for (int leg = 0; leg < 60; ++leg) {
        f.seconds(10);
        ASSERT_EQ(cloud->position().y, 39.1f * kH);
        float x = cloud->position().x / kW;
        ASSERT_GE(x, 200 - 1e-2f);
        ASSERT_LE(x, 699 + 1e-2f);
    }
    // Ten minutes on, the wander still has an action running, so it repeats instead of ending
    // after a leg.
    EXPECT_GT(cloud->numberOfRunningActions(), 0u);
}

}  // namespace
