#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/chapters/LsTouchEvent.h"

using namespace engine;
using primer::LsTouch;
using primer::LsTouchEvent;

namespace {

// An owner layer that records what routing hands it.
class Owner : public Layer, public LsTouchEvent {
  public:
    explicit Owner(Engine& e) : Layer(e), LsTouchEvent(*this, e.log()) {}
    void touchEventAction(LsTouch* target, int type) override {
        calls.push_back({target ? target->getEventId() : -1, type});
    }
    struct Call {
        int id, type;
        bool operator==(const Call&) const = default;
    };
    std::vector<Call> calls;
};

class LsTouchTest : public ::testing::Test {
  protected:
    LsTouchTest() : p({}) {
        p.engine().director().setFrameSize({1024, 768});
        scene = Scene::create(p.engine(), "Test");
        owner = makeRef<Owner>(p.engine());
        owner->init();
        scene->addChild(owner);
        p.engine().director().runWithScene(scene);
        p.frame();
    }

    // A target showing a whole `w` x `h` image, centred at `pos` in `parent`.
    RefPtr<LsTouch> target(Node& parent, Vec2 pos, int id, int z = 0, float w = 100, float h = 60) {
        auto tex = makeRef<Texture>("t.png", int(w), int(h));
        auto sprite = Sprite::createWithSpriteFrame(SpriteFrame::ofTexture(tex, "t.png"));
        auto t = LsTouch::create(p.engine().log());
        t->setDisplay(sprite);
        t->setPosition(pos);
        parent.addChild(t, z);
        owner->addLsTouch(t, id);
        return t;
    }

    // Routes a touch at a GL point and returns the winner's id (-1 for none).
    int route(Vec2 at, int type = 0) {
        Touch touch{0, {}, at, at, at};
        owner->calls.clear();
        EXPECT_TRUE(owner->sendTouchMessage(touch, type));
        EXPECT_EQ(owner->calls.size(), 1u);
        EXPECT_EQ(owner->calls.at(0).type, type);
        return owner->calls.at(0).id;
    }

    headless::HeadlessPlatform p;
    RefPtr<Scene> scene;
    RefPtr<Owner> owner;
};

TEST_F(LsTouchTest, LogsConstructionAndDestruction) {
    const auto& lines = p.log().lines();
    EXPECT_EQ(lines.front(), "LsTouchEvent()");
    {
        auto t = LsTouch::create(p.engine().log());
        EXPECT_EQ(lines.back(), "LsTouch()");
        EXPECT_EQ(t->getEventId(), 0);
    }
    EXPECT_EQ(lines.back(), "LsTouch().~()");
}

TEST_F(LsTouchTest, RegistryKeepsTargetsAliveUntilRemoved) {
    auto t = LsTouch::create(p.engine().log());
    LsTouch* raw = t.get();
    owner->addLsTouch(t, 7);
    EXPECT_EQ(raw->getEventId(), 7);
    t.reset();
    ASSERT_EQ(owner->registry().size(), 1u);
    EXPECT_EQ(p.log().lines().back(), "LsTouch()");
    owner->removeLsTouch(raw);
    EXPECT_TRUE(owner->registry().empty());
    EXPECT_EQ(p.log().lines().back(), "LsTouch().~()");
}

TEST_F(LsTouchTest, SetDisplayReplacesTheSpriteUnderTag100) {
    auto t = LsTouch::create(p.engine().log());
    EXPECT_EQ(t->getDisplay(), nullptr);
    auto first = Sprite::create(), second = Sprite::create();
    t->setDisplay(first);
    t->setDisplay(second);
    EXPECT_EQ(t->children().size(), 1u);
    EXPECT_EQ(t->getDisplay(), second.get());
    EXPECT_EQ(second->tag(), LsTouch::kDisplayTag);
    EXPECT_EQ(first->parent(), nullptr);
    // Something that is not a sprite under the tag is no display.
    t->removeAllChildren();
    t->addChild(Node::create(), 0, LsTouch::kDisplayTag);
    EXPECT_EQ(t->getDisplay(), nullptr);
}

TEST_F(LsTouchTest, MissWinnerIsNullWithTheTypePassedThrough) {
    target(*owner, {200, 200}, 1);
    EXPECT_EQ(route({500, 500}, 2), -1);
    EXPECT_EQ(route({200, 200}, 1), 1);
}

TEST_F(LsTouchTest, HitAreaIsTheWholeTextureEdgesIncluded) {
    // Target 100 x 60 centred at (200, 200): edges at x 150/250, y 170/230.
    target(*owner, {200, 200}, 1);
    struct Case {
        Vec2 at;
        bool hit;
    } cases[] = {{{150, 170}, true},     {{250, 230}, true},     {{150, 230}, true},
                 {{149.9f, 200}, false}, {{200, 230.1f}, false}, {{250.1f, 170}, false}};
    for (const auto& c : cases) EXPECT_EQ(route(c.at), c.hit ? 1 : -1) << c.at.x << "," << c.at.y;
}

TEST_F(LsTouchTest, HitTestUndoesScaleAndRotationAndUsesTheWholeTexture) {
    auto t = target(*owner, {500, 400}, 1);
    Sprite* s = t->getDisplay();
    s->setScale(2, 0.5f);  // 200 x 30 on screen
    EXPECT_EQ(route({598, 400}), 1);
    EXPECT_EQ(route({500, 416}), -1);
    s->setScale(1);
    s->setRotation(90);  // 60 x 100 on screen
    EXPECT_EQ(route({500, 448}), 1);
    EXPECT_EQ(route({548, 400}), -1);
    // A 10 x 10 region of a 100 x 60 image still hits over the whole image.
    s->setRotation(0);
    s->setDisplayFrame(
        makeRef<SpriteFrame>(s->displayFrame()->texture(), Rect(0, 0, 10, 10), "part"));
    EXPECT_EQ(route({545, 425}), 1);
}

TEST_F(LsTouchTest, HiddenOrNotRunningTargetsNeverWin) {
    auto hidden = target(*owner, {200, 200}, 1);
    hidden->setVisible(false);
    EXPECT_EQ(route({200, 200}), -1);

    // Registered but outside the running scene.
    auto loose = LsTouch::create(p.engine().log());
    auto tex = makeRef<Texture>("t.png", 100, 60);
    loose->setDisplay(Sprite::createWithSpriteFrame(SpriteFrame::ofTexture(tex, "t.png")));
    loose->setPosition(200, 200);
    owner->addLsTouch(loose, 2);
    EXPECT_EQ(route({200, 200}), -1);
    // A hidden one below does not shadow a visible one.
    target(*owner, {200, 200}, 3, -1);
    EXPECT_EQ(route({200, 200}), 3);
}

TEST_F(LsTouchTest, TargetInsideAnInvisibleParentStillWins) {
    auto box = Node::create();
    owner->addChild(box);
    auto t = target(*box, {200, 200}, 1);
    EXPECT_TRUE(t->isParentAllVisible(*owner));
    box->setVisible(false);
    EXPECT_FALSE(t->isParentAllVisible(*owner));
    EXPECT_EQ(route({200, 200}), 1);
    // A target whose chain of parents never reaches the owner.
    auto stray = LsTouch::create(p.engine().log());
    Node::create()->addChild(stray);
    EXPECT_FALSE(stray->isParentAllVisible(*owner));
}

TEST_F(LsTouchTest, TopMostTargetWins) {
    // Each case builds two overlapping targets at the same place; `first` and `second`
    // are their registration ids; the expected winner is named by id.
    struct Case {
        const char* name;
        int zFirst, zSecond;
        bool sameParent;
        int zBoxFirst, zBoxSecond;  // z of their parents, when under different children
        bool secondAddedFirst;      // order in the tree is the reverse of registration
        int winner;
    } cases[] = {
        {"siblings equal z, later child wins", 0, 0, true, 0, 0, false, 2},
        {"siblings equal z, tree order not registration", 0, 0, true, 0, 0, true, 1},
        {"siblings higher z wins", 3, 1, true, 0, 0, false, 1},
        {"siblings higher z wins, registered later", 1, 3, true, 0, 0, true, 2},
        {"parents' z decides, not the targets'", 9, 0, false, 0, 1, false, 2},
        {"parents' order decides at equal z", 0, 9, false, 0, 0, true, 1},
    };
    for (const auto& c : cases) {
        owner->removeAllChildren();
        while (!owner->registry().empty()) owner->removeLsTouch(owner->registry().back().get());
        RefPtr<Node> boxA = owner, boxB = owner;
        if (!c.sameParent) {
            boxA = Node::create();
            boxB = Node::create();
            if (c.secondAddedFirst) owner->addChild(boxB, c.zBoxSecond);
            owner->addChild(boxA, c.zBoxFirst);
            if (!c.secondAddedFirst) owner->addChild(boxB, c.zBoxSecond);
        }
        auto a = LsTouch::create(p.engine().log());
        auto b = LsTouch::create(p.engine().log());
        auto tex = makeRef<Texture>("t.png", 100, 60);
        for (LsTouch* t : {a.get(), b.get()}) {
            t->setDisplay(Sprite::createWithSpriteFrame(SpriteFrame::ofTexture(tex, "t.png")));
            t->setPosition(300, 300);
        }
        if (c.secondAddedFirst) boxB->addChild(b, c.zSecond);
        boxA->addChild(a, c.zFirst);
        if (!c.secondAddedFirst) boxB->addChild(b, c.zSecond);
        owner->addLsTouch(a, 1);
        owner->addLsTouch(b, 2);
        EXPECT_EQ(route({300, 300}), c.winner) << c.name;
    }
}

TEST_F(LsTouchTest, DeeperTargetsCompareAtTheirCommonAncestor) {
    // owner -> box(z 1) -> inner -> a ; owner -> b(z 0): box is above b.
    auto box = Node::create(), inner = Node::create();
    owner->addChild(box, 1);
    box->addChild(inner);
    auto a = target(*inner, {300, 300}, 1, -5);
    auto b = target(*owner, {300, 300}, 2, 0);
    EXPECT_EQ(route({300, 300}), 1);
    EXPECT_EQ(owner->getPriorityTouch(b.get(), a.get()), a.get());
    // A target inside another target's subtree: both under the same child, b wins.
    auto c = target(*a, {0, 0}, 3);
    EXPECT_EQ(owner->getPriorityTouch(a.get(), c.get()), c.get());
    // A parentless winner so far keeps the touch.
    auto orphan = LsTouch::create(p.engine().log());
    EXPECT_EQ(owner->getPriorityTouch(orphan.get(), b.get()), orphan.get());
}

}  // namespace
