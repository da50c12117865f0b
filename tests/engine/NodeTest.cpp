/*
 * Tests the node tree without a director or a platform: draw order, transforms, and timers stepped
 * by hand. Coordinates have y pointing up and rotation is clockwise in degrees, which the expected
 * boxes and points rely on.
 */
#include <gtest/gtest.h>

#include "engine/Node.h"

using namespace engine;

namespace {

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST(Node, ChildrenDrawInZOrderThenOrderOfAdding) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create();
    parent->addChild(a, 1, 1);
    parent->addChild(b, 0, 2);
    parent->addChild(c, 1, 3);
    const auto& list = parent->children();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0]->tag(), 2);
    EXPECT_EQ(list[1]->tag(), 1);
    EXPECT_EQ(list[2]->tag(), 3);
    EXPECT_EQ(parent->indexOfChild(c.get()), 2);
}

TEST(Node, BoundingBoxFollowsAnchorScaleAndClockwiseRotation) {
    auto n = Node::create();
    n->setContentSize({100, 50});
    n->setAnchorPoint({0, 1});
    n->setPosition(200, 300);
    n->setScale(0.5f, 2.0f);
    // The scaled size is 50 by 100. Anchor (0,1) puts the top edge at y 300, so the box starts at
    // 300 - 100 = 200.
    Rect box = n->boundingBox();
    EXPECT_EQ(box, Rect(200, 200, 50, 100));  // top-left corner on the position

    n->setAnchorPoint({0.5f, 0.5f});
    n->setScale(1);
    // The point (100,25) lies 50 to the right of the anchor; the turn takes it 50 below, from
    // (200,300) to (200,250).
    n->setRotation(90);  // clockwise: the wide side stands up
    box = n->boundingBox();
    EXPECT_NEAR(box.size.width, 50, 1e-3);
    EXPECT_NEAR(box.size.height, 100, 1e-3);
    // The content's right edge turns to the bottom.
    expectNear(n->convertToWorldSpace({100, 25}), {200, 250});
}

TEST(Node, ConversionsRoundTripThroughNestedTransforms) {
    auto root = Node::create(), mid = Node::create(), leaf = Node::create();
    mid->setPosition(-1024, 0);
    mid->setScale(1.25f, 1.0416666f);
    leaf->setContentSize({120, 120});
    leaf->setAnchorPoint({0.5f, 0.5f});
    leaf->setPosition(1144, 483);
    leaf->setRotation(30);
    root->addChild(mid);
    mid->addChild(leaf);
    Vec2 world = leaf->convertToWorldSpace({60, 60});  // the anchor
    // The leaf's rotation does not move its own anchor, so only mid's scale and offset count: x is
    // 1430 - 1024 = 406.
    expectNear(world, {(1144 * 1.25f) - 1024, 483 * 1.0416666f});
    expectNear(leaf->convertToNodeSpaceAR(world), {0, 0});
    expectNear(leaf->convertToNodeSpace(leaf->convertToWorldSpace({3, 7})), {3, 7});
}

TEST(Node, RemovalWithCleanupStopsTimersOfTheWholeSubtree) {
    auto root = Node::create(), child = Node::create(), grandchild = Node::create();
    root->addChild(child);
    child->addChild(grandchild);
    // Entering by hand sets the subtree running, so the isRunning checks below show a real change.
    root->onEnter();
    int fired = 0;
    // With interval 0 a surviving timer would fire on the single step below.
    grandchild->schedule(
        "t", [&](float) { ++fired; }, 0);
    child->removeFromParent(true);
    grandchild->stepTimers(0.1f);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(grandchild->isRunning());
}

TEST(Node, TimerRestartedInsideItsOwnCallbackKeepsRunning) {
    auto n = Node::create();
    int fired = 0;
    // Captured by reference, the callback can schedule itself again; cb must outlive the timer.
    std::function<void(float)> cb = [&](float) {
        ++fired;
        n->unschedule("clock");
        n->schedule("clock", cb, 1.0f);
    };
    n->schedule("clock", cb, 1.0f);
    // 300 steps make 5 seconds: a restart neither loses nor doubles a tick.
    for (int i = 0; i < 300; ++i) n->stepTimers(1.0f / 60);
    EXPECT_EQ(fired, 5);
    EXPECT_TRUE(n->isScheduled("clock"));
}

}  // namespace
