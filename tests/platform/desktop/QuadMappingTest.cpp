#if PRIMER_HAVE_DESKTOP

#include "platform/desktop/QuadMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/core/Node.h"

using desktop::QuadMapping;

namespace {

// Where SDL's rotated copy puts a source corner (s, t): mirrored inside the destination,
// then turned clockwise about its centre.
std::pair<float, float> copied(const QuadMapping& m, float s, float t) {
    float x = (s - 0.5f) * m.width * (m.flipHorizontal ? -1 : 1);
    float y = (t - 0.5f) * m.height * (m.flipVertical ? -1 : 1);
    double a = m.angle * std::numbers::pi / 180;
    float cx = m.x + m.width / 2, cy = m.y + m.height / 2;
    return {float(cx + x * std::cos(a) - y * std::sin(a)),
            float(cy + x * std::sin(a) + y * std::cos(a))};
}

engine::DrawQuad quadOf(const engine::Node& node) {
    engine::DrawQuad q;
    q.source = {0, 0, 40, 20};
    q.size = {40, 20};
    q.transform = node.nodeToWorldTransform();
    return q;
}

TEST(QuadMapping, TheRectangleFormPutsEveryCornerWhereTheMeshFormDoes) {
    // Every turn in 15-degree steps, with each mirror and uneven scales: the copy SDL is
    // asked for must land each corner of the image where the transform puts it.
    int checked = 0;
    for (int degrees = -360; degrees <= 360; degrees += 15) {
        for (int flips = 0; flips < 4; ++flips) {
            for (float sx : {1.0f, 2.5f, -1.0f}) {
                auto node = engine::Node::create();
                node->setContentSize({40, 20});
                node->setAnchorPoint({0.5f, 0.5f});
                node->setPosition(300, 200);
                node->setRotation(float(degrees));
                node->setScale(sx, 0.5f);
                engine::DrawQuad q = quadOf(*node);
                q.flipX = flips & 1;
                q.flipY = flips & 2;
                QuadMapping m = QuadMapping::of(q, 768, 40, 20);
                ASSERT_TRUE(m.visible);
                ASSERT_FALSE(m.skewed);
                EXPECT_LE(std::fabs(m.angle), 90.001) << degrees;
                const float corner[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
                for (int i = 0; i < 4; ++i) {
                    auto [x, y] = copied(m, corner[i][0], corner[i][1]);
                    EXPECT_NEAR(x, m.corners[std::size_t(i)].x, 0.01f)
                        << degrees << " flips " << flips << " sx " << sx << " corner " << i;
                    EXPECT_NEAR(y, m.corners[std::size_t(i)].y, 0.01f)
                        << degrees << " flips " << flips << " sx " << sx << " corner " << i;
                }
                ++checked;
            }
        }
    }
    EXPECT_EQ(checked, 49 * 4 * 3);
}

TEST(QuadMapping, UprightQuadsNeedNoTurnAndSkewAndNoAreaAreTold) {
    auto node = engine::Node::create();
    node->setContentSize({40, 20});
    node->setPosition(10, 700);
    QuadMapping upright = QuadMapping::of(quadOf(*node), 768, 40, 20);
    EXPECT_EQ(upright.angle, 0);  // exactly: the fast unrotated copy
    EXPECT_FALSE(upright.flipHorizontal || upright.flipVertical);
    EXPECT_FLOAT_EQ(upright.x, 10);
    EXPECT_FLOAT_EQ(upright.y, 768 - 720);

    auto parent = engine::Node::create();
    parent->setScale(2, 1);
    parent->addChild(node);
    node->setRotation(30);
    EXPECT_TRUE(QuadMapping::of(quadOf(*node), 768, 40, 20).skewed);

    node->setRotation(0);
    node->setScaleY(0);
    EXPECT_FALSE(QuadMapping::of(quadOf(*node), 768, 40, 20).visible);
}

// SDL cuts a copy's size to whole pixels: a size a float hair under whole (from a turn or
// a parent's scale) would squash the picture by a pixel. Upright or turned, it is whole; a
// size clearly between pixels is kept.
TEST(QuadMapping, SizesAHairFromWholeAreWhole) {
    struct Case {
        const char* what;
        float rotation, scale, width, height;  // expected size
    };
    const Case cases[] = {
        {"upright, scaled by a third and back", 0, 3.0f * (1.0f / 3.0f), 40, 20},
        {"turned", 33, 1, 40, 20},
        {"turned, scaled", -12.5f, 0.7f / 0.7f, 40, 20},
        {"between pixels", 0, 1.015f, 40.6f, 20.3f},
    };
    for (const Case& c : cases) {
        auto parent = engine::Node::create();
        parent->setScale(c.scale);
        auto node = engine::Node::create();
        node->setContentSize({40, 20});
        node->setPosition(100.25f, 300.7f);
        node->setRotation(c.rotation);
        parent->addChild(node);
        QuadMapping m = QuadMapping::of(quadOf(*node), 768, 40, 20);
        // Whole sizes exactly; one between pixels as the transform gives it.
        EXPECT_NEAR(m.width, c.width, 1e-4) << c.what;
        EXPECT_NEAR(m.height, c.height, 1e-4) << c.what;
        if (std::round(c.width) == c.width) {
            EXPECT_EQ(m.width, c.width) << c.what;
        }
        if (std::round(c.height) == c.height) {
            EXPECT_EQ(m.height, c.height) << c.what;
        }
    }
    // A whole size reached through float arithmetic that misses it by a hair.
    auto node = engine::Node::create();
    node->setContentSize({40, 20});
    node->setScale(1, 139.99997f / 20);
    QuadMapping hair = QuadMapping::of(quadOf(*node), 200, 40, 20);
    ASSERT_NE(node->nodeToWorldTransform().d * 20, 140.0f);  // the hair is there
    EXPECT_EQ(hair.height, 140);
}

TEST(QuadMapping, TextureCoordinatesComeFromTheSourceRegion) {
    engine::DrawQuad q;
    q.source = {16, 8, 32, 16};
    q.size = {32, 16};
    QuadMapping m = QuadMapping::of(q, 100, 64, 32);
    EXPECT_FLOAT_EQ(m.corners[0].u, 0.25f);
    EXPECT_FLOAT_EQ(m.corners[0].v, 0.25f);
    EXPECT_FLOAT_EQ(m.corners[2].u, 0.75f);
    EXPECT_FLOAT_EQ(m.corners[2].v, 0.75f);
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
