#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

// A node that tells when it is destroyed.
class Probe : public Node {
  public:
    explicit Probe(bool& destroyed) : destroyed_(destroyed) {}
    ~Probe() override { destroyed_ = true; }

  private:
    bool& destroyed_;
};

// A running scene driven by the director's real frame loop.
class ActionLoop : public ::testing::Test {
  protected:
    void SetUp() override {
        director().setFrameSize({1024, 768});
        scene = Scene::create(p.engine(), "Test");
        director().runWithScene(scene);
        p.frame();
        ASSERT_TRUE(scene->isRunning());
    }
    Director& director() { return p.engine().director(); }

    headless::HeadlessPlatform p{headless::HeadlessOptions{}};
    RefPtr<Scene> scene;
};

}  // namespace

TEST_F(ActionLoop, ActionRunBeforeTheNodeEntersWaitsForIt) {
    auto node = Node::create();
    node->runAction(MoveTo::create(0.5f, {30, 0}));
    p.frames(60);
    EXPECT_EQ(node->position(), Vec2(0, 0));
    scene->addChild(node);
    p.frames(15);
    EXPECT_NEAR(node->position().x, 15, 1e-3);
    p.frames(15);
    EXPECT_EQ(node->position(), Vec2(30, 0));
}

TEST_F(ActionLoop, RemovalWithCleanupStopsPendingCallbacksOfTheWholeSubtree) {
    for (bool cleanup : {true, false}) {
        SCOPED_TRACE(cleanup ? "with clean-up" : "without clean-up");
        int fired = 0;
        auto parent = Node::create(), child = Node::create();
        parent->addChild(child);
        scene->addChild(parent);
        auto later = [&] {
            return Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++fired; })});
        };
        parent->runAction(later());
        child->runAction(later());
        child->schedule(
            "tick", [&](float) { ++fired; }, 0.5f);
        p.frames(15);
        scene->removeChild(parent.get(), cleanup);
        EXPECT_EQ(child->numberOfRunningActions(), cleanup ? 0u : 1u);
        EXPECT_EQ(child->isScheduled("tick"), !cleanup);
        // Nothing fires while the subtree is out of the scene; after clean-up nothing is left
        // to fire when it comes back.
        p.frames(60);
        EXPECT_EQ(fired, 0);
        scene->addChild(parent);
        p.frames(30);
        EXPECT_EQ(fired, cleanup ? 0 : 3);
        scene->removeChild(parent.get());
    }
}

TEST_F(ActionLoop, CallbackMayRemoveItsOwnNode) {
    bool destroyed = false, touchedAfter = false;
    Node* node = nullptr;
    {
        auto probe = makeRef<Probe>(destroyed);
        node = probe.get();
        scene->addChild(probe);
    }
    auto other = Node::create();
    scene->addChild(other);
    node->runAction(Sequence::create({DelayTime::create(0.1f),
                                      CallFunc::create([&] { node->removeFromParent(true); }),
                                      CallFunc::create([&] { touchedAfter = true; })}));
    // Runs after the callback in the same frame; must not touch the node it had.
    node->runAction(MoveBy::create(1, {10, 0}));
    node->schedule(
        "t", [&](float) { touchedAfter = true; }, 0.2f);
    p.frames(30);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(touchedAfter);
    EXPECT_EQ(scene->children().size(), 1u);
}

TEST_F(ActionLoop, TimerRestartedInsideItsOwnCallback) {
    auto node = Node::create();
    scene->addChild(node);
    std::vector<std::uint64_t> firedAt;
    std::function<void(float)> tick = [&](float) {
        firedAt.push_back(p.trace().frame());
        if (firedAt.size() == 1) {
            // Faster from now on: replace the timer from inside its own callback.
            node->unschedule("tick");
            node->schedule("tick", tick, 0.25f);
        }
        if (firedAt.size() == 3) node->unschedule("tick");
    };
    std::uint64_t start = p.trace().frame();
    node->schedule("tick", tick, 0.5f);
    p.frames(120);
    ASSERT_EQ(firedAt.size(), 3u);
    EXPECT_EQ(firedAt[0] - start, 30u);
    EXPECT_EQ(firedAt[1] - start, 45u);
    EXPECT_EQ(firedAt[2] - start, 60u);
    EXPECT_FALSE(node->isScheduled("tick"));
}

TEST_F(ActionLoop, TimersAndActionsPauseWithTheDirector) {
    auto node = Node::create();
    scene->addChild(node);
    int ticks = 0;
    node->schedule(
        "tick", [&](float) { ++ticks; }, 0.1f);
    node->runAction(MoveTo::create(1, {60, 0}));
    director().pause();
    p.frames(120);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->position(), Vec2(0, 0));
    director().resume();
    p.frames(30);
    EXPECT_EQ(ticks, 5);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
}

// An action that a callback starts on another node (or its own) is still in the frame it
// was started at the end of that frame, and has moved one frame's worth at the end of the
// next, whether the node it runs on steps before or after the one that called back.
TEST_F(ActionLoop, ActionStartedByACallbackFirstAdvancesInTheNextFrame) {
    auto first = Node::create(), second = Node::create(), child = Node::create();
    scene->addChild(first);
    scene->addChild(second);
    first->addChild(child);
    struct Case {
        const char* name;
        Node* from;
        Node* to;
    };
    const Case cases[] = {
        {"to a later sibling", first.get(), second.get()},
        {"to an earlier sibling", second.get(), first.get()},
        {"to a child", first.get(), child.get()},
        {"to the parent", child.get(), first.get()},
        {"to its own node", second.get(), second.get()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.to->setPosition(0, 0);
        bool handedOver = false;
        c.from->runAction(Sequence::create({DelayTime::create(0.05f), CallFunc::create([&] {
                                                c.to->runAction(MoveBy::create(1, {60, 0}));
                                                handedOver = true;
                                            })}));
        int frames = 0;
        while (!handedOver && frames++ < 10) p.frame();
        ASSERT_TRUE(handedOver);
        EXPECT_EQ(c.to->position().x, 0);
        p.frame();
        EXPECT_NEAR(c.to->position().x, 1, 1e-4);
        c.to->stopAllActions();
    }
    // Run from outside the frame, the action advances in the next frame as before.
    second->setPosition(0, 0);
    second->runAction(MoveBy::create(1, {60, 0}));
    p.frame();
    EXPECT_NEAR(second->position().x, 1, 1e-4);
}

// A callback inside a sequence may stop its node's actions, start new ones, or start its
// own sequence afresh; the rest of the stopped run never touches the node.
TEST(ActionCallbacks, MayStopOrRestartTheirOwnActions) {
    auto node = Node::create();
    std::vector<std::string> log;
    auto mark = [&](std::string what) {
        return CallFunc::create([&, what] { log.push_back(what); });
    };

    auto stopped = Sequence::create({mark("a"), CallFunc::create([&] { node->stopAllActions(); }),
                                     mark("never"), MoveTo::create(0, {99, 99})});
    node->runAction(stopped);
    node->stepActions(kFrame);
    EXPECT_EQ(stopped->target(), nullptr);
    EXPECT_EQ(node->position(), Vec2(0, 0));

    node->runAction(Sequence::create(
        {mark("b"), CallFunc::create([&] {
             node->stopAllActions();
             node->runAction(Sequence::create({mark("c"), MoveTo::create(0, {5, 5})}));
         }),
         mark("never")}));
    node->stepActions(kFrame);  // the new action makes its first step next frame
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stepActions(kFrame);
    EXPECT_EQ(node->position(), Vec2(5, 5));

    // A loop that runs itself again from its last leg: once per 0.1 s, never doubled.
    RefPtr<Sequence> loop;
    loop = Sequence::create({DelayTime::create(0.1f), mark("loop"), CallFunc::create([&] {
                                 node->stopAllActions();
                                 node->runAction(loop);
                             }),
                             mark("never")});
    node->runAction(loop);
    for (int i = 0; i < 30; ++i) node->stepActions(kFrame);
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    node->stopAllActions();
    loop.reset();  // the loop holds itself through its callback

    EXPECT_EQ(log,
              (std::vector<std::string>{"a", "b", "c", "loop", "loop", "loop", "loop", "loop"}));
}

// A step of a node's actions started from inside one of its own callbacks steps the
// node's other actions at once; the outer step then goes on with the actions it began
// with, none lost, and the next step finds both running.
TEST(ActionCallbacks, MayStepTheirNodesActionsAgain) {
    auto node = Node::create();
    int inner = 0, outer = 0, moved = 0;
    bool reentered = false;
    node->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&] {
        ++outer;
        if (reentered) return;
        reentered = true;
        node->stepActions(kFrame);
        ++inner;
    })})));
    node->runAction(RepeatForever::create(Sequence::create({CallFunc::create([&] { ++moved; })})));
    node->stepActions(kFrame);
    EXPECT_EQ(inner, 1);
    EXPECT_EQ(outer, 1);  // the action whose callback is under way is not stepped inside it
    EXPECT_EQ(moved, 2);  // stepped by the inner step, then by the outer one
    EXPECT_EQ(node->numberOfRunningActions(), 2u);
    node->stepActions(kFrame);
    EXPECT_EQ(outer, 2);
    EXPECT_EQ(moved, 3);
}
