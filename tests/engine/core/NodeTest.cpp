/*
 * Exercises a tree of nodes: drawing order, the mapping between a node's space and the world,
 * timers, and what adding and removing children does to parents and running state. The removal and
 * refusal tests derive from Node, one to run a step inside onExit and one to supply a log, and
 * walk tables of cases. A tree is entered through onEnter before a removal is tested, because only
 * a node that runs can be seen to stop.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Node.h"

using namespace engine;

namespace {

void expectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3);
    EXPECT_NEAR(a.y, b.y, 1e-3);
}

TEST(Node, ChildrenDrawInZOrderThenOrderOfAdding) {
    auto parent = Node::create();
    auto a = Node::create(), b = Node::create(), c = Node::create();
    // The second argument is the z order, the third the tag. b, at z 0, comes first; a and c tie
    // at z 1 and keep the order of adding, so the tags read 2, 1, 3.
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
    Rect box = n->boundingBox();
    // With y pointing up, anchor (0, 1) is the top-left corner. The scaled size is 100 * 0.5 = 50
    // by 50 * 2 = 100, so the box reaches from y 300 down to 200.
    EXPECT_EQ(box, Rect(200, 200, 50, 100));  // top-left corner on the position

    n->setAnchorPoint({0.5f, 0.5f});
    n->setScale(1);
    n->setRotation(90);  // clockwise: the wide side stands up
    box = n->boundingBox();
    // A quarter turn swaps the sides of the 100 by 50 content. The point (100, 25) lies 50 right
    // of the centre, which sits at (200, 300), so turned clockwise it lies 50 below it, at (200,
    // 250).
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
    // Rotation does not move a node's own anchor, so only mid's scale and offset count: x is 1144
    // * 1.25 - 1024 = 406, y about 503.125.
    expectNear(world, {(1144 * 1.25f) - 1024, 483 * 1.0416666f});
    expectNear(leaf->convertToNodeSpaceAR(world), {0, 0});
    expectNear(leaf->convertToNodeSpace(leaf->convertToWorldSpace({3, 7})), {3, 7});
}

TEST(Node, RemovalWithCleanupStopsTimersOfTheWholeSubtree) {
    auto root = Node::create(), child = Node::create(), grandchild = Node::create();
    root->addChild(child);
    child->addChild(grandchild);
    root->onEnter();
    int fired = 0;
    grandchild->schedule(
        "t", [&](float) { ++fired; }, 0);
    child->removeFromParent(true);
    // The grandchild is stepped directly, so a count of 0 shows that its own timer is gone, not
    // merely that steps no longer reach it through the tree.
    grandchild->stepTimers(0.1f);
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(child->isRunning());
    EXPECT_FALSE(grandchild->isRunning());
}

TEST(Node, TimerRestartedInsideItsOwnCallbackKeepsRunning) {
    auto n = Node::create();
    int fired = 0;
    std::function<void(float)> cb = [&](float) {
        ++fired;
        n->unschedule("clock");
        n->schedule("clock", cb, 1.0f);
    };
    n->schedule("clock", cb, 1.0f);
    // The 300 steps make 5 s, so with a wait of 1 s the fifth call falls due on the last step. If
    // a restart cost one step more, 61 a round, only 4 calls would fit.
    for (int i = 0; i < 300; ++i) n->stepTimers(1.0f / 60);
    EXPECT_EQ(fired, 5);
    EXPECT_TRUE(n->isScheduled("clock"));
}

// A node whose exit hook runs a given step, counting how often it ran.
struct ExitHook : Node {
    std::function<void(ExitHook&)> step;
    int exits = 0;
    // The count rises before the step runs, so a nested second exit of the same node would show as
    // 2. Node's own exit work comes last, which means the step changes the tree while that work is
    // still to be done.
    void onExit() override {
        ++exits;
        if (step) step(*this);
        Node::onExit();
    }
};

// Exit hooks that remove nodes again, while the parent runs: each hook runs once, the
// nodes asked for are gone, and the others stay.
TEST(Node, RemovalIsSafeWhenAnExitHookRemovesAgain) {
    struct Case {
        const char* name;
        // The removal that starts it, given parent and children a, b, c.
        std::function<void(Node&, ExitHook&)> start;
        std::function<void(ExitHook&, Node& parent, ExitHook& b)> onExitOfA;
        std::size_t left;
    };
    const Case cases[] = {
        {"a removes itself", [](Node& p, ExitHook& a) { p.removeChild(&a); },
         [](ExitHook& a, Node&, ExitHook&) { a.removeFromParent(); }, 2},
        {"a removes itself by tag", [](Node& p, ExitHook& a) { p.removeChild(&a); },
         [](ExitHook&, Node& p, ExitHook&) { p.removeChildByTag(1); }, 2},
        {"a removes sibling b", [](Node& p, ExitHook& a) { p.removeChild(&a); },
         [](ExitHook&, Node& p, ExitHook& b) { p.removeChild(&b); }, 1},
        {"a empties its parent", [](Node& p, ExitHook& a) { p.removeChild(&a); },
         [](ExitHook&, Node& p, ExitHook&) { p.removeAllChildren(); }, 0},
        {"emptying, a removes b", [](Node& p, ExitHook&) { p.removeAllChildren(); },
         [](ExitHook&, Node& p, ExitHook& b) { p.removeChild(&b); }, 0},
        {"emptying, a empties again", [](Node& p, ExitHook&) { p.removeAllChildren(); },
         [](ExitHook&, Node& p, ExitHook&) { p.removeAllChildren(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = Node::create();
        // The third child is d because c names the case. These references keep removed nodes
        // alive, so their counts can still be read afterwards.
        auto a = makeRef<ExitHook>(), b = makeRef<ExitHook>(), d = makeRef<ExitHook>();
        parent->addChild(a, 0, 1);
        parent->addChild(b, 0, 2);
        parent->addChild(d, 0, 3);
        parent->onEnter();
        a->step = [&](ExitHook& self) { c.onExitOfA(self, *parent, *b); };
        c.start(*parent, *a);
        EXPECT_EQ(a->exits, 1);
        EXPECT_EQ(a->parent(), nullptr);
        EXPECT_EQ(parent->indexOfChild(a.get()), -1);
        EXPECT_LE(b->exits, 1);
        EXPECT_EQ(d->exits, c.left == 0 ? 1 : 0);
        ASSERT_EQ(parent->children().size(), c.left);
        for (const auto& left : parent->children()) {
            EXPECT_EQ(left->parent(), parent.get());
            EXPECT_TRUE(left->isRunning());
        }
    }
}

struct LinesLog : Log {
    std::vector<std::string> lines;
    void write(std::string_view line) override { lines.emplace_back(line); }
};

// A root that reports misuse to a log of the test's.
struct LoggedRoot : Node {
    LinesLog* log = nullptr;
    Log* misuseLog() const override { return log; }
};

// Adding a node that cannot become a child (null, has a parent, the node itself, an
// ancestor) is refused and leaves the tree as it was; debug builds stop on it.
TEST(Node, AddChildRefusesNodesThatWouldCorruptTheTree) {
    LinesLog log;
    auto root = makeRef<LoggedRoot>();
    root->log = &log;
    auto mid = Node::create(), leaf = Node::create(), other = Node::create();
    root->addChild(mid);
    mid->addChild(leaf);
    struct Case {
        const char* name;
        RefPtr<Node> child;
        Node* into;
        const char* logged;
    };
    // The leaf into itself is refused for having a parent, since that check comes before the one
    // for cycles. Only the lone node, which has no parent, shows the refusal of a node into
    // itself.
    const Case cases[] = {
        {"null", nullptr, mid.get(), "addChild refused a null child"},
        {"has a parent", leaf, root.get(), "addChild refused a child that already has a parent"},
        {"itself", leaf, leaf.get(), "addChild refused a child that already has a parent"},
        {"the root into a leaf", root, leaf.get(),
         "addChild refused the node itself or one of its ancestors as a child"},
        {"a lone node into itself", other, other.get(),
         "addChild refused the node itself or one of its ancestors as a child"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.lines.clear();
        // In a debug build the call runs in a child process that must die with this message, so
        // the tree here is untouched. With NDEBUG it runs in place, and then the false result, the
        // log and the tree checks below count.
        EXPECT_DEBUG_DEATH(EXPECT_FALSE(c.into->addChild(c.child)), "addChild refused");
#ifdef NDEBUG
        // Reported through the nearest log up the tree (the lone node has none).
        if (c.into != other.get()) {
            EXPECT_EQ(log.lines, std::vector<std::string>{c.logged});
        }
#endif
        EXPECT_EQ(root->parent(), nullptr);
        EXPECT_EQ(mid->parent(), root.get());
        EXPECT_EQ(leaf->parent(), mid.get());
        EXPECT_EQ(other->parent(), nullptr);
        EXPECT_EQ(root->children().size(), 1u);
        EXPECT_EQ(mid->children().size(), 1u);
        EXPECT_TRUE(leaf->children().empty());
        EXPECT_TRUE(other->children().empty());
    }
}

}  // namespace
