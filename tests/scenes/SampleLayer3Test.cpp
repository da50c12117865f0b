#include "scenes/SampleLayer3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "tests/scenes/SceneFixture.h"

using engine::Node;
using engine::RefPtr;
using primer::SampleLayer3;
using scenetest::kH;
using scenetest::kW;
using scenetest::SceneFixture;

namespace {

struct Scene3 : ::testing::Test {
    SceneFixture f{{.width = kW, .height = kH, .seed = 5}};
    SampleLayer3* layer = static_cast<SampleLayer3*>(f.show(SampleLayer3::create(f.engine())));

    std::string imageOf(int tag) { return "dong_2" + std::to_string(tag - 99) + "_1.png"; }

    // A leaf as the leaf placement leaves it, before its first step.
    void expectFreshLeaf(Node* leaf, int tag, float rotation) {
        EXPECT_EQ(leaf->describe(), imageOf(tag));
        EXPECT_EQ(leaf->rotation(), rotation);
        EXPECT_EQ(leaf->anchorPoint(), engine::Vec2(0.5f, 3));
        EXPECT_EQ(leaf->position().x, 1100 * kW);
        float y = leaf->position().y / kH;
        EXPECT_GE(y, 668 - 1e-3f);
        EXPECT_LE(y, 767 + 1e-3f);
        EXPECT_NEAR(y, std::round(y), 1e-3f);
        EXPECT_EQ(leaf->scaleX(), kW);
        EXPECT_EQ(leaf->scaleY(), kH);
    }
};

TEST_F(Scene3, SevenLeavesStartBeyondTheRightEdgeAtThirtyDegrees) {
    for (int tag = 100; tag <= 106; ++tag) {
        Node* leaf = f.child(tag);
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->zOrder(), 2);
        expectFreshLeaf(leaf, tag, 30);
    }
}

// Ten minutes frame by frame: tags 100 to 106 are there at every frame; each fall takes its
// leaf's fall time to the bottom edge, 500 to 899 units to the left; each replacement keeps
// tag and image, starts at 40 degrees and lies at z-order 0.
TEST_F(Scene3, LeavesFallAndAreReplacedForTenMinutesKeepingTheirTags) {
    struct Watch {
        RefPtr<Node> leaf;
        float startX;
        int since = 0, falls = 0;
    };
    std::map<int, Watch> watch;
    for (int tag = 100; tag <= 106; ++tag)
        watch[tag] = {RefPtr<Node>(f.child(tag)), f.child(tag)->position().x};
    for (int frame = 1; frame <= 10 * 60 * 60; ++frame) {
        f.frames(1);
        for (auto& [tag, w] : watch) {
            Node* now = f.child(tag);
            ASSERT_NE(now, nullptr) << "tag " << tag << " missing at frame " << frame;
            ++w.since;
            if (now == w.leaf.get()) continue;
            // The old leaf has fallen: held here, it shows where its fall ended.
            const auto& timing = SampleLayer3::kLeafTimings[tag - 100];
            EXPECT_NEAR(w.since, timing.fall * 60, 2) << "tag " << tag;
            EXPECT_NEAR(w.leaf->position().y, 0, 1e-3f);
            float left = (w.startX - w.leaf->position().x) / kW;
            EXPECT_GE(left, 500 - 1e-2f);
            EXPECT_LE(left, 899 + 1e-2f);
            EXPECT_NEAR(left, std::round(left), 1e-2f);
            EXPECT_EQ(w.leaf->parent(), nullptr);
            EXPECT_EQ(w.leaf->numberOfRunningActions(), 0u);
            expectFreshLeaf(now, tag, 40);
            EXPECT_EQ(now->zOrder(), 0);
            w = {RefPtr<Node>(now), now->position().x, 0, w.falls + 1};
        }
    }
    for (auto& [tag, w] : watch)
        EXPECT_GE(w.falls, int(600 / SampleLayer3::kLeafTimings[tag - 100].fall) - 1);
    EXPECT_EQ(layer->children().size(), 14u);
}

// Relative turns: the leaf swings between its start angle and that angle minus its swing
// angle, all through its fall.
TEST_F(Scene3, LeafSwingsBetweenItsStartAngleAndThatLessItsSwingAngle) {
    Node* leaf = f.child(102);  // 15 s fall, 2 s half swings of 120 degrees
    float low = 1e9f, high = -1e9f;
    for (int frame = 0; frame < 14 * 60; ++frame) {
        f.frames(1);
        low = std::min(low, leaf->rotation());
        high = std::max(high, leaf->rotation());
        if (frame == 13 * 60) {
            EXPECT_NE(leaf->rotation(), 30);  // still swinging near the end
        }
    }
    EXPECT_NEAR(low, 30 - 120, 0.5f);
    EXPECT_NEAR(high, 30, 0.5f);
}

TEST_F(Scene3, ALeafInFrontOfATargetDoesNotKeepTheTapFromIt) {
    Node* leaf = f.child(100);
    leaf->stopAllActions();
    leaf->setRotation(0);
    leaf->setPosition(leaf->position() + (f.centreOf(SampleLayer3::kJiu) - f.centreOf(100)));
    ASSERT_TRUE(leaf->boundingBox().containsPoint(f.centreOf(SampleLayer3::kJiu)));
    f.clearTrace();
    f.tap(f.centreOf(SampleLayer3::kJiu));
    EXPECT_EQ(f.traceOf("log"), std::vector<std::string>{"monkey Selected!!!"});
    EXPECT_EQ(f.traceOf("effect").size(), 3u);
}

TEST_F(Scene3, FrameAnimationsPlayOnceInOrderAndGiveTheFirstImageBack) {
    struct Case {
        int tag;
        std::vector<std::string> frames;
    };
    const Case cases[] = {
        {SampleLayer3::kJiu,
         {"dong_19_1.png", "dong_19_2.png", "dong_19_3.png", "dong_19_4.png", "dong_19_5.png",
          "dong_19_1.png"}},
        {SampleLayer3::kChicken,
         {"dong_8_1.png", "dong_8_2.png", "dong_8_3.png", "dong_8_4.png", "dong_8_5.png"}},
    };
    for (const Case& c : cases) {
        Node* sprite = f.child(c.tag);
        f.tap(f.centreOf(c.tag));  // one frame in
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < c.frames.size(); ++i) {
            shown.push_back(sprite->describe());
            f.seconds(0.2);
        }
        EXPECT_EQ(shown, c.frames);
        f.seconds(0.1);
        EXPECT_EQ(sprite->describe(), c.frames.front());
        EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    }
}

}  // namespace
