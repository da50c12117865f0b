/*
 * Checks a scroll view's offset arithmetic, clipping, touch and wheel input, timed slides and
 * change reports against a headless engine. A shared fixture builds a running scene, and each test
 * then sets offsets from code or sends touches and wheel turns through the director. Time passes
 * only when a test asks for frames, sixty to the second, so the state halfway through a slide can
 * be examined. Results are read back from the view's offset, the renderer's recorded quads and
 * small recorders that stand behind the view or listen to it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/ui/ScrollView.h"
#include "engine/core/Sprite.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/support/TestImages.h"
#include "tests/support/TouchRecorder.h"

using namespace engine;

namespace {

// A running scene with a scroll view whose window is 650 x 300 at (187, 350) over a
// container of 1300 x 600 holding one 100 x 100 picture.
class ScrollViewTest : public ::testing::Test {
  protected:
    // The picture's image is registered before the sprite that names it is created. The touch
    // recorder joins the scene before the view, which puts it behind the view. The closing frame
    // runs the scene once, so that tests start from a scene already in progress.
    void SetUp() override {
        images.add("pic.png", 100, 100);
        d().setFrameSize({1024, 768});
        scene = Scene::create(e(), "T");
        behind = testsupport::TouchRecorder::addTo(*scene, e());
        auto container = Layer::create(e());
        container->setContentSize({1300, 600});
        picture = Sprite::create(e(), "pic.png");
        picture->setPosition(50, 50);
        container->addChild(picture);
        view = ScrollView::create(e(), {650, 300}, container);
        view->setPosition(187, 350);
        scene->addChild(view);
        d().runWithScene(scene);
        p.frame();
    }
    Engine& e() { return p.engine(); }
    Director& d() { return p.engine().director(); }
    // Sends one finger, id 0, through a press, a single move and a release at the place it moved
    // to. Points are given with y upwards, like node positions, and glToView turns them into the
    // surface's y-down coordinates: in the 768 high frame, y 500 becomes 268.
    void drag(Vec2 from, Vec2 to) {
        d().touchesBegan({{0, d().glToView(from)}});
        d().touchesMoved({{0, d().glToView(to)}});
        d().touchesEnded({{0, d().glToView(to)}});
    }

    // Must stay declared before the platform, which is constructed from its options. Members are
    // destroyed in reverse order, so the images also outlive the platform.
    testsupport::TestImages images;
    headless::HeadlessPlatform p{images.options()};
    RefPtr<Scene> scene;
    RefPtr<testsupport::TouchRecorder> behind;
    RefPtr<Sprite> picture;
    RefPtr<ScrollView> view;
};

TEST_F(ScrollViewTest, OffsetIsTheContainerPositionAndIsClampedOnlyWithoutBounce) {
    EXPECT_EQ(view->container()->anchorPoint(), Vec2(0, 0));
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
    view->setContentOffset({-5000, 40});  // bouncing: taken as given
    EXPECT_EQ(view->contentOffset(), Vec2(-5000, 40));
    EXPECT_EQ(view->container()->position(), Vec2(-5000, 40));

    view->setBounceable(false);
    struct Case {
        const char* name;
        Size content;
        float scale;
        Vec2 asked, expected;
    };
    // The lowest offset is the window minus the scaled content: 650 - 1300 = -650 and 300 - 600 =
    // -300. At half scale the content just fills the window, so only 0 is left. Content smaller
    // than the window rests at its left and top edges, hence y = 300 - 100 = 200 for the last
    // case.
    const Case cases[] = {
        {"inside the range", {1300, 600}, 1, {-100, -200}, {-100, -200}},
        {"past the far ends", {1300, 600}, 1, {-5000, -5000}, {-650, -300}},
        {"past the near ends", {1300, 600}, 1, {40, 40}, {0, 0}},
        {"scaled container", {1300, 600}, 0.5f, {-5000, -5000}, {0, 0}},
        {"text scrolled to its top", {650, 600}, 1, {0, -600}, {0, -300}},
        {"content smaller than the window", {100, 100}, 1, {-30, 0}, {0, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        view->container()->setContentSize(c.content);
        view->container()->setScale(c.scale);
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->contentOffset(), c.expected);
    }
}

TEST_F(ScrollViewTest, DrawsItsContentClippedToTheWindowInSurfaceCoordinates) {
    auto outside = Sprite::create(e(), "pic.png");
    // Added after the view and so drawn after it, which makes it the second quad. A clip left in
    // force by the view would show up on it.
    scene->addChild(outside);
    view->setScale(0.5f, 2);
    p.frame();
    const auto& quads = p.renderer().quads();
    const auto& clips = p.renderer().quadClips();
    ASSERT_EQ(quads.size(), 2u);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_EQ(quads[0].texture->name(), "pic.png");
    ASSERT_TRUE(clips[0].has_value());
    // The window's corner stays at (187, 350) while its size follows the view's scale: 650 * 0.5 =
    // 325 and 300 * 2 = 600.
    EXPECT_EQ(*clips[0], Rect(187, 350, 325, 600));
    EXPECT_FALSE(clips[1].has_value());  // the clip ends with the scroll view
}

TEST_F(ScrollViewTest, ADragMovesTheContainerInTheScrollDirectionWithoutSwallowing) {
    view->setDirection(ScrollView::Direction::Horizontal);
    // The finger moves by (-100, -20), and a horizontal view drops the y part.
    drag({500, 500}, {400, 480});
    EXPECT_EQ(view->contentOffset(), Vec2(-100, 0));
    EXPECT_EQ(behind->began, std::vector<int>{0});  // layers behind still see the touch

    view->setDirection(ScrollView::Direction::Vertical);
    view->setBounceable(false);
    drag({500, 500}, {300, 900});  // far past the lower end: stops at it
    EXPECT_EQ(view->contentOffset(), Vec2(-100, 0));
    drag({500, 500}, {300, 400});
    EXPECT_EQ(view->contentOffset(), Vec2(-100, -100));

    // Of these three drags only the middle one counts. The first starts at x 100, left of the
    // window's edge at 187, and the last comes with touch handling off, so y goes from -100 to
    // -200 and no further.
    drag({100, 500}, {0, 500});  // begins outside the window
    drag({500, 500}, {300, 400});
    view->setTouchEnabled(false);
    drag({500, 500}, {300, 400});
    EXPECT_EQ(view->contentOffset(), Vec2(-100, -200));
}

TEST_F(ScrollViewTest, AnimatedOffsetsEndExactlyOnTheTargetAfterTheirDuration) {
    EXPECT_FALSE(view->isSliding());
    // 0.2 s is twelve frames. Asking for the slide moves nothing by itself; the first step comes
    // with the next frame, so six frames later the view is somewhere between both ends.
    view->setContentOffsetInDuration({-1024, 0}, 0.2f);
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
    p.frames(6);
    EXPECT_LT(view->contentOffset().x, 0);
    EXPECT_GT(view->contentOffset().x, -1024);
    EXPECT_TRUE(view->isSliding());
    p.frames(6);
    EXPECT_EQ(view->contentOffset(), Vec2(-1024, 0));
    EXPECT_FALSE(view->isSliding());

    view->setContentOffset({0, 0}, true);
    // The animated form without a duration takes 0.15 s, or nine frames: after eight it is still
    // short of the target, and the ninth lands on it.
    p.frames(8);
    EXPECT_NE(view->contentOffset(), Vec2(0, 0));
    p.frame();  // 0.15 s
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ANewOffsetStopsASlideInProgress) {
    view->setContentOffsetInDuration({-1024, 0}, 0.2f);
    p.frames(3);
    // Starts from wherever the first slide had got to. Were the first still running, it would go
    // on pulling towards -1024 and the view would not settle at 0.
    view->setContentOffsetInDuration({0, 0}, 0.2f);
    p.frames(12);
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));

    view->setContentOffsetInDuration({-1024, 0}, 0.2f);
    p.frames(3);
    view->setContentOffset({-10, 0});  // a finger takes over
    EXPECT_FALSE(view->isSliding());
    // Longer than the nine frames the slide had left, so a slide that was only paused or still
    // running would have moved the view by now.
    p.frames(12);
    EXPECT_EQ(view->contentOffset(), Vec2(-10, 0));

    view->setContentOffsetInDuration({-1024, 0}, 0.2f);
    p.frames(3);
    // The touch is never lifted, so the offset has to hold with the finger resting on the content.
    d().touchesBegan({{0, d().glToView({500, 500})}});  // grabbing the content stops it too
    Vec2 held = view->contentOffset();
    p.frames(12);
    EXPECT_EQ(view->contentOffset(), held);
}

TEST_F(ScrollViewTest, WithBounceAContainerDraggedPastItsEndSlidesBackOnRelease) {
    // The near end is at 0, so with bounce on the drag leaves the container 100 too far right. The
    // release starts a slide back that is over within nine frames.
    drag({500, 500}, {600, 500});
    EXPECT_EQ(view->contentOffset(), Vec2(100, 0));
    p.frames(9);
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
}

// Records every offset the view reports.
struct OffsetLog : ScrollViewDelegate {
    // Reads the offset from the view during the call, so the log also proves that the new offset
    // is in place by the time the delegate hears of it.
    void scrolled(ScrollView& v) override { offsets.push_back(v.contentOffset()); }
    std::vector<Vec2> offsets;
};

TEST_F(ScrollViewTest, EveryOffsetChangeIsReportedAlsoDuringSlidesAndTheSpringBack) {
    OffsetLog log;
    view->setDelegate(&log);
    view->setContentOffset({-10, 0});
    ASSERT_EQ(log.offsets.size(), 1u);

    log.offsets.clear();
    view->setContentOffsetInDuration({-110, 0}, 0.1f);
    p.frames(6);
    ASSERT_EQ(log.offsets.size(), 6u);  // one a frame, the last on the target
    EXPECT_EQ(log.offsets.back(), Vec2(-110, 0));
    EXPECT_EQ(log.offsets.back(), view->contentOffset());
    // The slide must not be an action on the container, since that would change its position
    // without going through the view's reporting.
    EXPECT_EQ(view->container()->numberOfRunningActions(), 0u);  // nothing moves it aside

    log.offsets.clear();
    view->setContentOffset({0, 0});
    drag({500, 500}, {600, 500});  // past the near end
    p.frames(12);
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
    ASSERT_GE(log.offsets.size(), 4u);  // set, dragged, then the slide back step by step
    EXPECT_EQ(log.offsets[1], Vec2(100, 0));
    EXPECT_EQ(log.offsets.back(), Vec2(0, 0));
    // The log is local to this test while the view belongs to the fixture and lives longer, so it
    // is detached before it goes out of scope.
    view->setDelegate(nullptr);
}

TEST_F(ScrollViewTest, ATouchHasDraggedOnlyPastTheSlopAndATapLeavesACodeOffsetAlone) {
    view->setContentOffset({100, 0});  // outside the range, set by code
    d().touchesBegan({{0, d().glToView({500, 500})}});
    EXPECT_TRUE(view->isDragging());
    // The content follows the finger even within the slop, from (100, 0) to (103, 3). Only
    // hasDragged stays false, and that is what keeps the release from springing back.
    d().touchesMoved({{0, d().glToView({503, 503})}});  // within the slop
    EXPECT_FALSE(view->hasDragged());
    d().touchesEnded({{0, d().glToView({503, 503})}});
    p.frames(12);
    EXPECT_FALSE(view->isDragging());
    EXPECT_EQ(view->contentOffset(), Vec2(103, 3));  // followed the finger, no spring-back

    // Lifting far away without a move in between is a drag too.
    d().touchesBegan({{0, d().glToView({500, 500})}});
    // The 20 units between press and release exceed the slop, so this release does spring back,
    // from outside the range to its nearest point, (0, 0).
    d().touchesEnded({{0, d().glToView({500, 520})}});
    EXPECT_TRUE(view->hasDragged());
    p.frames(12);
    EXPECT_EQ(view->contentOffset(), Vec2(0, 0));
}

}  // namespace

namespace {

// Hears the wheel turns that reach it, registered before the view (so asked after it).
struct WheelRecorder : WheelDelegate {
    // Returning true claims the turn, so a recorder asked before the view would keep the turn from
    // it.
    bool wheelTurned(Vec2 at, Vec2 notches) override {
        turns.push_back({at, notches});
        return true;
    }
    std::vector<std::pair<Vec2, Vec2>> turns;
};

}  // namespace

// The wheel over the window scrolls as a drag would, kWheelStep a notch, in the scroll
// direction, and never past the ends; elsewhere, with the touch handling off, or hidden,
// the view lets it pass to whoever is behind. The offset range here is x -650..0, y -300..0.
TEST_F(ScrollViewTest, TheWheelScrollsWithinTheEndsAndPassesOnWhereTheViewDoesNotTakeIt) {
    using D = ScrollView::Direction;
    struct Case {
        const char* name;
        D direction;
        bool bounce;
        Vec2 at;  // view coordinates; the window is x 187..837, y 118..418
        Vec2 notches;
        Vec2 expected;
        bool passedOn;
    };
    const Vec2 inside{500, 268}, start{-300, -150};
    const float k = ScrollView::kWheelStep;
    // A turn down raises y and a turn to the right lowers x. A horizontal view uses either axis,
    // with down counting as right. The sideways turn on a vertical view moves nothing, yet the
    // view still takes it and the recorder hears nothing. Twenty notches exceed the 150 left to
    // either end and stop there, even with bounce on.
    const Case cases[] = {
        {"down a notch: what lies below",
         D::Vertical,
         false,
         inside,
         {0, -1},
         {-300, -150 + k},
         false},
        {"up two notches", D::Vertical, false, inside, {0, 2}, {-300, -150 - 2 * k}, false},
        {"sideways on a vertical view", D::Vertical, false, inside, {1, 0}, start, false},
        {"far down, bouncing: still not past the end",
         D::Vertical,
         true,
         inside,
         {0, -20},
         {-300, 0},
         false},
        {"far up", D::Vertical, false, inside, {0, 20}, {-300, -300}, false},
        {"a horizontal view takes the wheel's y",
         D::Horizontal,
         false,
         inside,
         {0, -1},
         {-300 - k, -150},
         false},
        {"and its x", D::Horizontal, false, inside, {1, 0}, {-300 - k, -150}, false},
        {"both ways at once", D::Both, false, inside, {1, -1}, {-300 - k, -150 + k}, false},
        {"half a notch from a touchpad",
         D::Vertical,
         false,
         inside,
         {0, -0.5f},
         {-300, -150 + k / 2},
         false},
        {"outside the window", D::Vertical, false, {100, 100}, {0, -1}, start, true},
    };
    WheelRecorder recorder;
    // The view is already registered at this point. Taking it out and adding it again after the
    // recorder gives the order the cases rely on, the view asked first.
    d().wheelDispatcher().remove(view.get());
    d().wheelDispatcher().add(&recorder, nullptr);
    d().wheelDispatcher().add(view.get(), view);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->setDirection(c.direction);
        view->setBounceable(c.bounce);
        view->setContentOffset(start);
        recorder.turns.clear();
        d().wheel(c.at, c.notches);
        EXPECT_EQ(view->contentOffset(), c.expected);
        EXPECT_EQ(recorder.turns.size(), c.passedOn ? 1u : 0u);
    }

    view->setDirection(D::Vertical);
    view->setContentOffset(start);
    struct Elsewise {
        const char* name;
        std::function<void()> make;
        bool reachesBehind;
    };
    // The steps build on one another and must run in this order: each undoes the previous obstacle
    // before setting up its own, so that only one reason at a time keeps the view from scrolling.
    const Elsewise elsewise[] = {
        {"touch handling off", [&] { view->setTouchEnabled(false); }, true},
        {"hidden", [&] { view->setTouchEnabled(true), view->setVisible(false); }, true},
        {"during a fade: nobody",
         [&] {
             view->setVisible(true);
             d().replaceScene(Scene::create(e(), "Next"), 1.0f);
             p.frame();
             // A failed assertion here leaves only the lambda; the loop below still sends its
             // wheel turn and checks the result.
             ASSERT_TRUE(d().isInTransition());
         },
         false},
    };
    for (const Elsewise& c : elsewise) {
        SCOPED_TRACE(c.name);
        recorder.turns.clear();
        c.make();
        d().wheel(inside, {0, -1});
        EXPECT_EQ(view->contentOffset(), start);
        EXPECT_EQ(recorder.turns.size(), c.reachesBehind ? 1u : 0u);
    }
    // The dispatcher belongs to the fixture's engine and outlives this local recorder, so the
    // recorder has to be taken out before the test returns.
    d().wheelDispatcher().remove(&recorder);
}
