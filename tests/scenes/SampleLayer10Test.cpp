#include "scenes/SampleLayer10.h"

#include <gtest/gtest.h>

#include "tests/scenes/SceneFixture.h"

using engine::Vec2;
using primer::SampleLayer10;
using scenetest::SceneFixture;

namespace {

// The swing turns 5 degrees either way about the sprite's centre; the cloud that scenes 6
// and 7 move stays put here.
TEST(Scene10, OneSpriteSwingsAndTheCloudStaysStill) {
    SceneFixture f({.width = 1.5f, .height = 0.75f});
    auto* layer = f.show(SampleLayer10::create(f.engine()));
    engine::Node& swinger = *f.child(1);
    engine::Node& cloud = *layer->children()[2];
    const Vec2 cloudAt = cloud.position();
    float most = 0, least = 0;
    for (int frame = 0; frame < 60 * 60; ++frame) {
        f.frames(1);
        most = std::max(most, swinger.rotation());
        least = std::min(least, swinger.rotation());
    }
    EXPECT_NEAR(most, 5, 1e-3f);
    EXPECT_NEAR(least, -5, 1e-3f);
    EXPECT_EQ(cloud.position(), cloudAt);
    EXPECT_EQ(cloud.numberOfRunningActions(), 0u);
}

}  // namespace
