#include "scenes/SampleLayer8.h"

#include <gtest/gtest.h>

#include "tests/scenes/SceneFixture.h"

using engine::Vec2;
using primer::SampleLayer8;
using scenetest::expectNear;
using scenetest::imageSize;
using scenetest::SceneFixture;

namespace {

struct Scene8 : ::testing::Test {
    SceneFixture f{{.width = 1.5f, .height = 0.75f, .seed = 5}};
    SampleLayer8* layer = nullptr;
    void SetUp() override {
        layer = static_cast<SampleLayer8*>(f.show(SampleLayer8::create(f.engine())));
    }
    engine::Node& node(int tag) { return *f.child(tag); }
    Vec2 dragonflyHome() {
        engine::Size s = imageSize("dong_58_1.png");
        return f.design(584.475f + s.width / 2, 169.6f - s.height / 2);
    }
};

// Bottom-centre anchor, two thirds of the image height below design height 259.
TEST_F(Scene8, LuteFigureStandsOnItsOwnSpot) {
    engine::Size lute = imageSize("dong_56_1.png");
    EXPECT_EQ(node(3).anchorPoint(), Vec2(0.5f, 0));
    expectNear(node(3).position(), f.design(41 + lute.width / 2, 259 - 2 * lute.height / 3));
    EXPECT_EQ(node(3).scaleX(), f.width());
    EXPECT_EQ(node(3).scaleY(), f.height());
}

// 2 s bouncing to 30 units left of home, 1 s gliding back; two hundred cycles later the
// dragonfly is at the same point of its cycle at the same time.
TEST_F(Scene8, DragonflyLoopKeepsItsThreeSecondCycle) {
    const Vec2 home = dragonflyHome();
    auto expectCycle = [&] {
        f.seconds(2);
        expectNear(node(2).position(), home - Vec2(30 * f.width(), 0), 0.05f);
        f.seconds(0.5);
        expectNear(node(2).position(), home - Vec2(15 * f.width(), 0), 0.05f);
        f.seconds(0.5);
        expectNear(node(2).position(), home, 0.05f);
    };
    expectCycle();
    for (int i = 0; i < 200; ++i) {
        f.seconds(3);
        EXPECT_NEAR(node(2).position().y, home.y, 1e-3f);
    }
    expectCycle();
}

// Shrinks to nothing and springs back to the scale factors, every 2 s, without drifting in
// size or in time.
TEST_F(Scene8, ShrinkerSpringsBackToTheScaleFactorsWithoutDrift) {
    auto cycle = [&] {
        std::vector<Vec2> scales;
        for (int frame = 0; frame < 120; ++frame) {
            f.frames(1);
            scales.push_back({node(4).scaleX(), node(4).scaleY()});
        }
        return scales;
    };
    std::vector<Vec2> first = cycle();
    float smallest = first[0].x, largest = first[0].x;
    for (Vec2 s : first) smallest = std::min(smallest, s.x), largest = std::max(largest, s.x);
    // A frame seldom ends exactly where a leg does, hence the slack.
    EXPECT_NEAR(smallest, 0, 1e-4f);
    EXPECT_NEAR(largest, f.width(), 1e-4f);
    EXPECT_LE(largest, f.width());
    f.seconds(600);
    std::vector<Vec2> later = cycle();
    // The slack covers the frame clock's own rounding over ten minutes; a loop losing as
    // much as a frame a cycle would be off by a hundred times more.
    for (int i = 0; i < 120; ++i) expectNear(later[i], first[i], 1e-3f);
}

}  // namespace
