#include "scenes/SampleLayer7.h"

#include <gtest/gtest.h>

#include "tests/scenes/SceneFixture.h"

using engine::Vec2;
using primer::SampleLayer7;
using scenetest::expectNear;
using scenetest::imageSize;
using scenetest::SceneFixture;

namespace {

struct Scene7 : ::testing::Test {
    SceneFixture f{{.width = 1.5f, .height = 0.75f, .seed = 3}};
    SampleLayer7* layer = nullptr;
    void SetUp() override {
        layer = static_cast<SampleLayer7*>(f.show(SampleLayer7::create(f.engine())));
    }
    engine::Node& node(int tag) { return *f.child(tag); }
    // The two willow branches, the last children.
    engine::Node& branch(int i) { return *layer->children()[6 + i]; }
    std::string image(int tag) { return node(tag).describe(); }
};

// The branches hang from the middle of their top edges; the unrotated top-left corner
// lies on the design point.
TEST_F(Scene7, WillowBranchesHangFromTheirTops) {
    const struct {
        const char* image;
        Vec2 point;
    } branches[] = {{"dong_49_1.png", {-19.85f, 536.7f}}, {"dong_50_1.png", {-8.875f, 451.875f}}};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(branch(i).anchorPoint(), Vec2(0.5f, 1));
        engine::Size s = imageSize(branches[i].image);
        expectNear(branch(i).position(),
                   f.design(branches[i].point.x + s.width / 2, branches[i].point.y));
        EXPECT_EQ(branch(i).scaleX(), f.width());
        EXPECT_EQ(branch(i).scaleY(), f.height());
    }
}

// Both branches turn 40 degrees clockwise and back on one 6 s cycle, in step, and after
// ten minutes they still do, from rest.
TEST_F(Scene7, WillowBranchesSwayInStepWithoutDrift) {
    auto expectCycle = [&] {
        float most = 0;
        for (int frame = 0; frame < 360; ++frame) {
            f.frames(1);
            EXPECT_EQ(branch(0).rotation(), branch(1).rotation());
            EXPECT_GE(branch(0).rotation(), -1e-3f);
            most = std::max(most, branch(0).rotation());
        }
        EXPECT_NEAR(most, 40, 1e-3f);
        EXPECT_NEAR(branch(0).rotation(), 0, 0.05f);
    };
    expectCycle();
    f.seconds(594);
    expectCycle();
}

// The figure flickers between its two images every 0.25 s, and a tap hits the box of
// the image it shows at that moment.
TEST_F(Scene7, FlickeringFigureIsHitThroughItsCurrentImage) {
    engine::Size first = imageSize("dong_53_1.png"), second = imageSize("dong_53_2.png");
    ASSERT_GT(second.height, first.height);
    // Inside the taller second image only.
    Vec2 lowPoint = f.design(-20, 76 - (first.height + second.height) / 2);
    EXPECT_EQ(image(1), "dong_53_1.png");
    EXPECT_FALSE(layer->tapAt(lowPoint));
    f.seconds(0.3);
    EXPECT_EQ(image(1), "dong_53_2.png");
    f.clearTrace();
    EXPECT_TRUE(layer->tapAt(lowPoint));
    EXPECT_EQ(f.traceOf("effect"),
              (std::vector<std::string>{"stop id=0", "play hai.ogg id=1", "volume 1"}));
    f.seconds(0.25);
    EXPECT_EQ(image(1), "dong_53_1.png");
    f.seconds(300);
    EXPECT_EQ(image(1), "dong_53_1.png") << "still in step with its 0.5 s cycle";
}

}  // namespace
