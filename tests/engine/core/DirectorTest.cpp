/*
 * Drives the director through a headless platform and checks scene changes, fades, touch input and
 * pausing. A request for a scene takes effect on the next frame, so the tests ask first, then step
 * frames and look at the result. They read it from three places: the list the test scenes write
 * their hooks to, the platform's trace of timed lines, and the fills its renderer recorded.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace engine;

namespace {

// Shared by all scenes of a test, so the order of events across scenes can be compared. It stands
// outside the fixture because scenes still alive when the fixture is destroyed write their last
// entry then; SetUp clears it for the next test.
std::vector<std::string> hooks;

// Records each step of a scene's life under its name. Each override calls the base class first, so
// the entry appears after the scene's own work, including anything its children do in the hook, is
// done.
class HookScene : public Scene {
  public:
    HookScene(Size s, std::string n) : Scene(s, std::move(n)) {}
    ~HookScene() override { hooks.push_back(name() + " destroyed"); }
    void onEnter() override {
        Scene::onEnter();
        hooks.push_back(name() + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        hooks.push_back(name() + " entered");
    }
    void onExitTransitionDidStart() override {
        Scene::onExitTransitionDidStart();
        hooks.push_back(name() + " leaving");
    }
    void onExit() override {
        Scene::onExit();
        hooks.push_back(name() + " exit");
    }
};

class TapLayer : public Layer {
  public:
    using Layer::Layer;
    int began = 0;
    void touchesBegan(const std::vector<Touch*>&) override { ++began; }
};

class DirectorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        hooks.clear();
        // The frame is as large as the test scenes, 1024 by 768.
        p.engine().director().setFrameSize({1024, 768});
    }
    RefPtr<HookScene> scene(const char* name) { return makeRef<HookScene>(Size(1024, 768), name); }
    headless::HeadlessPlatform p{{}};
    Director& d() { return p.engine().director(); }
    // A layer of type L that takes touches, alone on the running scene "A" after a frame.
    template <class L>
    RefPtr<L> runTouchLayer() {
        auto a = makeRef<Scene>(Size(1024, 768), "A");
        auto layer = makeRef<L>(p.engine());
        layer->init();
        layer->setTouchEnabled(true);
        a->addChild(layer);
        d().runWithScene(a);
        // runWithScene only asks for the scene; this frame makes it the running one, so that
        // touches sent afterwards can reach the layer.
        p.frame();
        return layer;
    }
};

TEST_F(DirectorTest, FadeRunsTheHooksInTheDocumentedOrder) {
    d().runWithScene(scene("A"));
    p.frame();
    EXPECT_EQ(hooks, (std::vector<std::string>{"A enter", "A entered"}));
    hooks.clear();

    d().replaceScene(scene("B"), 1.0f);
    p.frame();  // the fade starts
    EXPECT_EQ(hooks, (std::vector<std::string>{"A leaving", "B enter"}));
    EXPECT_TRUE(d().isInTransition());
    // Until the fade ends the old scene counts as the running one, though the new one has already
    // been entered.
    EXPECT_EQ(d().runningScene()->name(), "A");
    hooks.clear();

    // 60 frames are the fade's full second. The old scene exits before the new one hears that the
    // transition is over, and is released last, as the director held its only reference.
    p.frames(60);
    EXPECT_EQ(hooks, (std::vector<std::string>{"A exit", "B entered", "A destroyed"}));
    EXPECT_FALSE(d().isInTransition());
    EXPECT_EQ(d().runningScene()->name(), "B");
    auto& lines = p.trace().lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "0.033 transition fade 1 B"), lines.end());
    EXPECT_EQ(lines.back(), "1.033 scene B");  // one second after the fade began
}

TEST_F(DirectorTest, FadeDarkensToBlackAtHalfWayAndBackAtTheEnd) {
    d().runWithScene(scene("A"));
    p.frame();
    d().replaceScene(scene("B"), 1.0f);
    p.frame();
    // Steps the frames and gives the opacity of the first fill drawn, or -1 if there was none.
    // Calls add up: four calls with 15 frames stand at 15, 30, 45 and 60 of the fade's 60 frames.
    auto alphaAfter = [&](int frames) {
        p.frames(frames);
        return p.renderer().fills().empty() ? -1 : int(p.renderer().fills()[0].opacity);
    };
    EXPECT_NEAR(alphaAfter(15), 128, 1);  // a quarter: half dark
    EXPECT_EQ(alphaAfter(15), 255);       // half-way: black
    EXPECT_NEAR(alphaAfter(15), 128, 1);
    EXPECT_EQ(alphaAfter(15), -1);  // done: no overlay
}

TEST_F(DirectorTest, TouchesAreNotDeliveredDuringAFade) {
    auto layer = runTouchLayer<TapLayer>();
    d().touchesBegan({{0, {10, 10}}});
    d().touchesEnded({{0, {10, 10}}});
    // This tap shows that the layer does receive touches, so the unchanged count after the second
    // tap can only come from the fade.
    EXPECT_EQ(layer->began, 1);
    d().replaceScene(scene("B"), 0.75f);
    p.frame();
    d().touchesBegan({{0, {10, 10}}});
    d().touchesEnded({{0, {10, 10}}});
    EXPECT_EQ(layer->began, 1);
}

// Keeps the first touch's two locations at each event, copied as values, so index 0 is the press,
// 1 the move and 2 the release.
class PointLayer : public Layer {
  public:
    using Layer::Layer;
    std::vector<Vec2> views, gls;
    void note(const std::vector<Touch*>& t) {
        views.push_back(t.front()->viewLocation);
        gls.push_back(t.front()->location);
    }
    void touchesBegan(const std::vector<Touch*>& t) override { note(t); }
    void touchesMoved(const std::vector<Touch*>& t) override { note(t); }
    void touchesEnded(const std::vector<Touch*>& t) override { note(t); }
};

// Whatever a window, a Java host or a script hands in, a handler sees finite coordinates
// within the input bound; a NaN keeps the touch where it was.
TEST_F(DirectorTest, TouchCoordinatesReachHandlersFiniteAndBounded) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float b = Director::kInputBound;
    struct Case {
        const char* name;
        Vec2 down, move;
        Vec2 seenDown, seenMove;  // view coordinates
    } cases[] = {
        {"on the surface", {12.5f, 700}, {-3, 800}, {12.5f, 700}, {-3, 800}},
        {"far off", {1e12f, -1e12f}, {-1e30f, 3e9f}, {b, -b}, {-b, b}},
        {"infinite", {inf, -inf}, {-inf, inf}, {b, -b}, {-b, b}},
        {"not a number", {nan, 5}, {nan, nan}, {0, 5}, {0, 5}},
        {"NaN after a point", {10, 20}, {nan, 30}, {10, 20}, {10, 30}},
    };
    // The same layer and touch id serve all cases. The "not a number" press must give x = 0, not
    // the bound left by the infinite case before it: a new touch has no earlier point to keep.
    // Within a touch each coordinate is judged alone, so (NaN, 30) after (10, 20) is seen as (10,
    // 30). Points just off the surface, such as (-3, 800), pass unchanged.
    auto layer = runTouchLayer<PointLayer>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        layer->views.clear();
        layer->gls.clear();
        d().touchesBegan({{0, c.down}});
        d().touchesMoved({{0, c.move}});
        d().touchesEnded({{0, c.move}});
        ASSERT_EQ(layer->views.size(), 3u);
        EXPECT_EQ(layer->views[0], c.seenDown);
        EXPECT_EQ(layer->views[1], c.seenMove);
        EXPECT_EQ(layer->views[2], c.seenMove);
        // The GL location must come from the bounded view location; converted from the raw input,
        // it could still be infinite or NaN.
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_EQ(layer->gls[i], d().viewToGL(layer->views[i])) << i;
    }
}

// Of several requests in one frame, or during a fade, the last wins: only its scene is
// built (a scene given ready-made is released unentered), and the trace shows only its fade.
TEST_F(DirectorTest, LastSceneRequestWinsAndOnlyItsFadeIsTraced) {
    std::vector<std::string> built;
    // Gives a function that builds the scene on demand and notes that it was called. The name is
    // captured by copy because it has to outlive this call.
    auto maker = [&](const char* name) {
        return [&, name] {
            built.push_back(name);
            return RefPtr<Scene>(scene(name));
        };
    };
    d().runWithScene(scene("A"));
    p.frame();
    p.trace().clear();
    hooks.clear();

    d().replaceScene(maker("B"), 1.0f);
    d().replaceScene(scene("C"), 0.5f);
    d().replaceScene(maker("D"), 0.75f);
    p.frame();
    // B's function was never called, and C, which already existed, was released without any enter
    // hook.
    EXPECT_EQ(built, std::vector<std::string>{"D"});
    EXPECT_EQ(hooks, (std::vector<std::string>{"C destroyed", "A leaving", "D enter"}));

    // Asked for during the fade: waits for its end, and the last of them runs.
    d().replaceScene(maker("E"), 0);
    d().replaceScene(maker("F"), 0);
    // One second covers the 0.75 s fade to D and the change to F after it.
    p.seconds(1);
    EXPECT_EQ(built, (std::vector<std::string>{"D", "F"}));
    EXPECT_EQ(d().runningScene()->name(), "F");
    std::vector<std::string> shown;
    // Keeps the scene and transition lines and cuts the time off at the first space. F was asked
    // for with a fade of 0, so it has a scene line but no transition line.
    for (const auto& line : p.trace().lines())
        if (line.find(" transition ") != std::string::npos ||
            line.find(" scene ") != std::string::npos)
            shown.push_back(line.substr(line.find(' ') + 1));
    EXPECT_EQ(shown, (std::vector<std::string>{"transition fade 0.75 D", "scene D", "scene F"}));
}

TEST_F(DirectorTest, PauseStopsTimersAndActionsButKeepsDrawing) {
    auto a = makeRef<Scene>(Size(1024, 768), "A");
    int ticks = 0;
    // An interval of 0 makes the timer fire on each frame the scene is stepped, so ticks count the
    // steps.
    a->schedule(
        "tick", [&](float) { ++ticks; }, 0);
    d().runWithScene(a);
    p.frame();
    p.frame();
    EXPECT_EQ(ticks, 1);  // the first frame only makes the scene run
    d().pause();
    std::size_t drawn = p.renderer().frames();
    p.frames(10);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(p.renderer().frames(), drawn + 10);
    d().resume();
    p.frame();
    // One frame gives one tick: the ten paused frames are not made up for.
    EXPECT_EQ(ticks, 2);
}

}  // namespace
