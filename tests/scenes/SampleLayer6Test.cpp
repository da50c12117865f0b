#include "scenes/SampleLayer6.h"

#include <gtest/gtest.h>

#include <cmath>

#include "tests/scenes/SceneFixture.h"

using engine::Vec2;
using primer::SampleLayer6;
using scenetest::expectNear;
using scenetest::imageSize;
using scenetest::SceneFixture;

namespace {

// Uneven factors, so a term scaled by the wrong one, or not at all, shows.
struct Scene6 : ::testing::Test {
    SceneFixture f{{.width = 1.5f, .height = 0.75f, .seed = 7}};
    SampleLayer6* layer = nullptr;
    void SetUp() override {
        layer = static_cast<SampleLayer6*>(f.show(SampleLayer6::create(f.engine())));
    }
    engine::Node& node(int tag) { return *f.child(tag); }
    Vec2 home(const char* image, Vec2 design) {
        engine::Size s = imageSize(image);
        return f.design(design.x + s.width / 2, design.y - s.height / 2);
    }
    Vec2 insectHome() { return home("dong_44_1.png", SampleLayer6::kInsectPoint); }
};

// The lantern hangs from its top-left corner but starts where the centre formula puts it;
// it rises to design height 800 in 8 s, drifting 0 to 19 unscaled pixels right, then jumps
// back to its reset spot, a twentieth of its width right of the design x; many rises later
// the pattern is unchanged.
TEST_F(Scene6, LanternRisesAndResetsWithoutDrift) {
    engine::Size s = imageSize("dong_47_1.png");
    EXPECT_EQ(node(2).anchorPoint(), Vec2(0, 1));
    expectNear(node(2).position(), f.design(861.425f + s.width / 2, 359.45f - s.height / 2 - 150));
    const Vec2 reset = f.design(861.425f + s.width / 20, 359.45f - s.height / 2 - 150);
    Vec2 riseStart = node(2).position();
    Vec2 previous = riseStart, beforePrevious = riseStart;
    int resets = 0;
    for (int frame = 0; frame < 60 * 8 * 25 + 30; ++frame) {
        f.frames(1);
        Vec2 now = node(2).position();
        if (now.y < previous.y) {
            // The rise ended and the reset came in the same frame: the rise's end point is
            // one linear step past the last frame seen of it.
            ++resets;
            Vec2 end = previous + (previous - beforePrevious);
            EXPECT_NEAR(end.y, 800 * f.height(), 2e-3f);
            float drift = end.x - riseStart.x;
            EXPECT_GE(drift, -2e-3f);
            EXPECT_LE(drift, 19 + 2e-3f);
            EXPECT_NEAR(drift, std::round(drift), 2e-3f) << "the drift is whole screen pixels";
            expectNear(now, reset);
            riseStart = now;
        }
        beforePrevious = previous;
        previous = now;
    }
    EXPECT_EQ(resets, 25);
}

// The hop target is fixed, so quick taps never carry the insect further than 15 units
// right of home.
TEST_F(Scene6, InsectHopsNoFurtherThanFifteenUnits) {
    const Vec2 home = insectHome();
    const float target = home.x + 15 * f.width();
    float furthest = home.x;
    auto watch = [&](int frames) {
        for (int k = 0; k < frames; ++k) {
            f.frames(1);
            furthest = std::max(furthest, node(3).position().x);
            EXPECT_NEAR(node(3).position().y, home.y, 1e-3f);
        }
    };
    f.tap(f.centreOf(3));
    watch(14);
    EXPECT_NEAR(furthest, target, 1e-3f);
    for (int i = 0; i < 8; ++i) {
        f.tap(f.centreOf(3));
        watch(4);
    }
    watch(90);
    EXPECT_LE(furthest, target + 1e-3f);
    expectNear(node(3).position(), home);
}

}  // namespace
