#include "scenes/SampleLayer9.h"

#include <gtest/gtest.h>

#include "engine/core/Sprite.h"
#include "tests/scenes/SceneFixture.h"

using engine::Vec2;
using primer::SampleLayer9;
using scenetest::expectNear;
using scenetest::imageSize;
using scenetest::SceneFixture;

namespace {

struct Scene9 : ::testing::Test {
    SceneFixture f{{.width = 1.5f, .height = 0.75f, .seed = 9}};
    SampleLayer9* layer = nullptr;
    void SetUp() override {
        layer = static_cast<SampleLayer9*>(f.show(SampleLayer9::create(f.engine())));
    }
    engine::Node& node(int tag) { return *f.child(tag); }
    engine::Node& at(int i) { return *layer->children()[i]; }
};

// Scene 7's figure, mirrored left to right in its corner-placed box.
TEST_F(Scene9, SixthChildIsDrawnMirrored) {
    auto& mirrored = static_cast<engine::Sprite&>(at(5));
    EXPECT_TRUE(mirrored.isFlipX());
    EXPECT_FALSE(mirrored.isFlipY());
    expectNear(mirrored.position(), f.design(724.025f, 123.15f));
}

// Two-image figures change every 0.25 s and four-image ones every 0.125 s; started in one
// frame they stay in step, now and ten minutes on.
TEST_F(Scene9, FrameAnimationsStayInStep) {
    auto frameOf = [&](int child) {
        const std::string name = at(child).describe();  // "dong_NN_K.png"
        return name[8] - '1';
    };
    auto expectInStep = [&] {
        int changes = 0, previous = frameOf(10);
        for (int frame = 0; frame < 60; ++frame) {
            f.frames(1);
            int four = frameOf(10);
            for (int child : {11, 12}) EXPECT_EQ(frameOf(child), four) << child;
            for (int child : {3, 4, 9}) EXPECT_EQ(frameOf(child), four / 2) << child;
            changes += four != previous;
            previous = four;
        }
        EXPECT_EQ(changes, 8);
    };
    expectInStep();
    f.seconds(600);
    expectInStep();
}

}  // namespace
