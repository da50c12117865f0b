/*
 * Drives the chapter map through the whole headless app: launches it, shows LevelView, sends
 * touches or the back key, then reads the outcome from the node tree, the settings and the trace.
 * The fixture's helpers look nodes up again on each call, so they stay valid after a test shows a
 * new LevelView in the middle of its run. Since the trace accumulates, tests clear it just before
 * the action whose lines they compare. Where a result comes from a slide or a fade, frames or
 * seconds must run before it is read. Most geometry is given in design units and scaled by sx and
 * sy, while drag distances and the page dots are in surface pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "screens/chapters/LevelView.h"
#include "screens/home/Home.h"
#include "tests/screens/AppFixture.h"

using namespace engine;
using primer::LevelView;
using primer::LsTouch;
using screentest::AppFixture;
using screentest::centreOf;
using screentest::contains;
using screentest::findByImage;
using screentest::kSurfaces;
using screentest::near;
using screentest::sizeName;
using screentest::SurfaceSize;

namespace {

using Lines = std::vector<std::string>;

// Design centres of the chapter buttons, page 1 continuing to the right of page 0.
const Vec2 kChapterCentres[15] = {{120, 483},  {254, 483},  {388, 483},  {522, 483},  {120, 333},
                                  {254, 333},  {388, 333},  {522, 333},  {1144, 483}, {1278, 483},
                                  {1412, 483}, {1546, 483}, {1144, 333}, {1278, 333}, {1412, 333}};

// GoogleTest builds a new fixture object for each test, so each test gets its own app, with the
// platform and launcher that belong to it.
class ChapterMap : public ::testing::Test {
  protected:
    // Launch must come before show, because the scene needs a running engine and the surface's
    // scale. The trace is cleared last, which drops the lines written while the map was built; a
    // test that needs those lines builds its own AppFixture instead.
    void open(int width, int height) {
        app.launch(width, height);
        app.show(LevelView::scene(app.engine()));
        ASSERT_NE(view(), nullptr);
        app.clearTrace();
    }

    // Null when the running scene's screen is of another type, for example once the home screen
    // has replaced the map.
    LevelView* view() { return app.screenAs<LevelView>(); }
    Node* container() { return view()->getScrollView()->container(); }
    Node* menu() {
        // Takes the first child that is a Menu. A reordering of the children matters just if a
        // second Menu is added before it.
        for (const auto& child : view()->children())
            if (auto* m = dynamic_cast<Menu*>(child.get())) return m;
        return nullptr;
    }
    // The chapter index is the button's tag in the scroll container, which holds both pages, so 0
    // to 14 work whichever page is in view. A tag that is absent or belongs to another type gives
    // null.
    LsTouch* chapter(int i) { return dynamic_cast<LsTouch*>(container()->getChildByTag(i)); }
    // Where chapter i is on screen now.
    Vec2 onScreen(int i) { return container()->convertToWorldSpace(chapter(i)->position()); }
    // A spot on the map that no button covers.
    Vec2 emptySpot() { return app.design(300, 200); }
    // 0 with page 0 at rest and minus the window width with page 1 at rest; values in between mean
    // a drag or a slide.
    float offsetX() { return view()->getScrollView()->contentOffset().x; }

    // Press, move and release are separated by a frame each, so the map sees them as distinct
    // steps. `by` is in surface pixels and is not scaled. The closing wait outlasts the slide, so
    // callers read a map at rest.
    void drag(Vec2 from, Vec2 by) {
        app.down(from);
        app.frames(1);
        app.move(from + by);
        app.frames(1);
        app.up(from + by);
        app.seconds(0.25);  // the page slides in 0.2 s
    }
    void turnToPage1() {
        // 120 pixels to the left is well past the 50 that a page turn needs, on every surface
        // tested.
        drag(emptySpot(), {-120, 0});
        ASSERT_EQ(view()->currentPage(), 1);
        // Drops the lines of the helper's own drag, so that a caller's log and transition checks
        // cover just what it does next.
        app.clearTrace();
    }
    int countOf(const Lines& lines, const std::string& line) {
        return int(std::count(lines.begin(), lines.end(), line));
    }

    AppFixture app;
};

class ChapterMapAt : public ChapterMap, public ::testing::WithParamInterface<SurfaceSize> {
  protected:
    // Runs before the test body, which therefore starts on page 0 with an empty trace.
    void SetUp() override { open(GetParam().width, GetParam().height); }
};

// Each TEST_P below runs once for each of the three surfaces, with the size in its name.
INSTANTIATE_TEST_SUITE_P(Surfaces, ChapterMapAt, ::testing::ValuesIn(kSurfaces), sizeName);

TEST(ChapterMapBuild, PreloadsAndLogsInOrder) {
    AppFixture app;
    app.launch(1024, 768);
    // Clears before the show rather than after it, since the lines written during construction are
    // what this test examines.
    app.clearTrace();
    app.show(LevelView::scene(app.engine()));
    Lines preloads;
    // `rfind(..., 0) == 0` is a starts-with test, and `substr(8)` removes the eight characters of
    // "preload ", leaving the file name.
    for (const auto& e : app.traceOf("effect"))
        if (e.rfind("preload ", 0) == 0) preloads.push_back(e.substr(8));
    // The comparison is exact in order and in number: btn_click.ogg is expected twice, first and
    // last.
    EXPECT_EQ(preloads,
              (Lines{"btn_click.ogg", "list_boy.ogg", "list_teacher.ogg", "btn_click.ogg"}));
    Lines logs = app.traceOf("log");
    // Gives the index of the first matching line, or logs.size() when there is none. It captures
    // `logs` by reference, so it reads whatever that variable holds at the time of the call.
    auto at = [&](const std::string& line) {
        return std::find(logs.begin(), logs.end(), line) - logs.begin();
    };
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "LsTouch()"), 15);
    EXPECT_LT(at("LsTouchEvent()"), at("LsTouch()"));
    EXPECT_LT(at("关卡数：15, 页数：2"), at("LsTouch()"));
    EXPECT_LT(at("LsTouch()"), at("level view ..."));
    // An absent line would get the index logs.size(), so this check proves that the last line is
    // present. Through the "less than" chain above, it proves the same for the earlier ones.
    EXPECT_LT(at("level view ..."), std::ptrdiff_t(logs.size()));
    // Leaving destroys the screen, its registry and its targets.
    app.show(primer::Home::scene(app.engine()));
    logs = app.traceOf("log");
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "LsTouchEvent().~()"), 1);
    EXPECT_EQ(std::count(logs.begin(), logs.end(), "LsTouch().~()"), 15);
}

TEST_P(ChapterMapAt, ChapterButtonsSitOnTwoPages) {
    EXPECT_EQ(view()->pageCount(), 2);
    EXPECT_EQ(view()->currentPage(), 0);
    // The container's size is the same on all surfaces, unlike the button positions, which are
    // scaled.
    EXPECT_EQ(container()->contentSize(), Size(2048, 1024));
    EXPECT_EQ(view()->getScrollView()->viewSize(), app.engine().director().winSize());
    // Stops the test here if the number differs, before the loop relies on fifteen buttons.
    ASSERT_EQ(view()->registry().size(), 15u);
    Size button = app.imageSize("btn_plag_20-1.png");
    for (int i = 0; i < 15; ++i) {
        LsTouch* t = chapter(i);
        ASSERT_NE(t, nullptr) << i;
        EXPECT_EQ(t->getEventId(), i);
        EXPECT_EQ(t->zOrder(), 2);
        // Looser than the default tolerance, as page 1 reaches large coordinates: 1546 design
        // units become 1932.5 pixels at a width of 1280.
        EXPECT_TRUE(
            near(t->position(), app.design(kChapterCentres[i].x, kChapterCentres[i].y), 2e-3f))
            << i;
        Sprite* s = t->getDisplay();
        EXPECT_EQ(s->describe(), "btn_plag_20-1.png");
        EXPECT_EQ(s->scaleX(), app.sx());
        EXPECT_EQ(s->scaleY(), app.sy());
        ASSERT_EQ(s->children().size(), 1u);
        auto* label = dynamic_cast<Label*>(s->children().front().get());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->string(), LevelView::kChapterNames[std::size_t(i)]);
        EXPECT_EQ(label->style().font, "HiraKakuProN-W3");
        EXPECT_EQ(label->style().fontSize, 28);
        EXPECT_EQ(label->style().color, (Color3B{0, 0, 0}));
        // The label is a child of the scaled sprite, so its position is in the sprite's own
        // unscaled image pixels and must not be multiplied by sx and sy.
        EXPECT_EQ(label->position(), Vec2(button.width / 2, button.height / 2));
    }
    // Page 1 lies a window width to the right of page 0.
    EXPECT_NEAR(onScreen(8).x - onScreen(0).x, app.engine().director().winSize().width, 2e-3);
}

TEST_P(ChapterMapAt, PageDotsAndTheirFrames) {
    const float vw = float(GetParam().width);
    for (int i = 0; i < 2; ++i) {
        auto* dot = dynamic_cast<Sprite*>(view()->getChildByTag(i));
        ASSERT_NE(dot, nullptr);
        float w = dot->contentSize().width;
        EXPECT_EQ(dot->zOrder(), 1);
        EXPECT_EQ(dot->scaleX(), 1);
        // The dots are laid out in surface pixels, unscaled. With a 10-pixel dot on an 800-pixel
        // surface, dot 0 is at 10 + (800 - 30) / 2 - 10 = 385 and dot 1 at 395.
        EXPECT_TRUE(near(dot->position(), {10 + (vw - 3 * w) / 2 + w * float(i - 1), 10}));
        EXPECT_EQ(dot->describe(), i == 0 ? "4_point_1.png" : "4_point_2.png");
        // An image that the pack lacks has size zero, so the exact size is checked just when the
        // image is there.
        if (app.imageSize("4_point_1.png").width > 0) {
            EXPECT_EQ(dot->contentSize(), Size(10, 10));
        }
    }
    // Literal results for one surface, which would catch a mistake shared by the screen and the
    // formula above.
    if (GetParam().width == 800 && app.imageSize("4_point_1.png").width > 0) {
        EXPECT_EQ(view()->getChildByTag(0)->position(), Vec2(385, 10));
        EXPECT_EQ(view()->getChildByTag(1)->position(), Vec2(395, 10));
    }
}

TEST_P(ChapterMapAt, ImageButtonsAndDecorations) {
    struct Button {
        int tag;
        const char* image;
        Vec2 point;
    } buttons[] = {{1, "btn_plag_4-1.png", {22.275f, 746.4f}},
                   {2, "dong_26-1.png", {608.975f, 458.825f}},
                   {3, "dong_28-1.png", {785.55f, 220.825f}},
                   {4, "btn_plag_30_1.png", {746.375f, 591.425f}}};
    // On the 800-pixel surface, button 1 takes a fixed 0.75 on both axes instead of sx 0.78125 and
    // sy 0.625. The other buttons follow the surface there too.
    bool narrow = GetParam().width == 800;
    for (const auto& b : buttons) {
        Node* item = menu()->getChildByTag(b.tag);
        ASSERT_NE(item, nullptr) << b.tag;
        EXPECT_EQ(item->describe(), b.image);
        // With this anchor, the position is the item's top-left corner.
        EXPECT_EQ(item->anchorPoint(), Vec2(0, 1));
        EXPECT_TRUE(near(item->position(), app.design(b.point.x, b.point.y)));
        bool fixed = narrow && b.tag == 1;
        EXPECT_EQ(item->scaleX(), fixed ? 0.75f : app.sx()) << b.tag;
        EXPECT_EQ(item->scaleY(), fixed ? 0.75f : app.sy()) << b.tag;
    }
    // The scroll view comes after the menu, so it draws above it.
    EXPECT_LT(view()->indexOfChild(menu()), view()->indexOfChild(view()->getScrollView()));

    Node* corner = findByImage(*view(), "dong_20-1.png");
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->anchorPoint(), Vec2(0, 1));
    EXPECT_TRUE(near(corner->position(), app.design(15.575f, 725.525f)));
    // The three sticks: lower-left corner on the point before turning; the turn is an
    // action of no duration, done on its first step.
    app.frames(1);
    Size stick = app.imageSize("dong_24-1.png");
    struct Stick {
        Vec2 point;
        float degrees;
    } sticks[] = {{{779.9f, 250.9f}, -30}, {{976.075f, 224.3f}, 30}, {{889.95f, 292.475f}, 0}};
    // Sticks are matched with the table in child order, so the order in which the screen adds them
    // is part of what is checked.
    int n = 0;
    for (const auto& child : view()->children()) {
        if (child->describe() != "dong_24-1.png") continue;
        // Keeps `sticks[n++]` within the table if a fourth stick appears; the count after the loop
        // catches a missing one.
        ASSERT_LT(n, 3);
        const Stick& s = sticks[n++];
        EXPECT_EQ(child->anchorPoint(), Vec2(0.5f, 0.5f));
        // The anchor is the centre, so half the unscaled image size is added to the corner point
        // first and the sum is then scaled.
        EXPECT_TRUE(near(child->position(),
                         app.design(s.point.x + stick.width / 2, s.point.y + stick.height / 2)));
        EXPECT_EQ(child->scaleX(), app.sx());
        EXPECT_NEAR(child->rotation(), s.degrees, 1e-4);
    }
    EXPECT_EQ(n, 3);
}

TEST_P(ChapterMapAt, TappingAChapterOpensItsFirstPassage) {
    app.tap(onScreen(3));  // "四支"
    // Chapter 3 starts at passage 8, and the setting holds that passage index, not the chapter
    // index.
    EXPECT_EQ(app.engine().settings().getInt("SELECTINGDEX"), 8);
    Lines logs = app.traceOf("log");
    EXPECT_TRUE(contains(logs, "touch begin."));
    // One tap sends the chapter three events: type 0 as the finger lands, type 1 for the tap
    // itself and type 2 as the touch ends. Short drags are told apart by the absence of type 1.
    EXPECT_TRUE(contains(logs, "touch event action id: 3  type: 0"));
    EXPECT_TRUE(contains(logs, "touch event action id: 3  type: 1"));
    EXPECT_TRUE(contains(logs, "touch event action id: 3  type: 2"));
    EXPECT_TRUE(contains(app.traceOf("effect"), "play btn_click.ogg id=2"));
    EXPECT_EQ(app.traceOf("transition"), Lines{"fade 1 JingDu"});
    EXPECT_TRUE(app.runUntilScene("JingDu"));
}

TEST_P(ChapterMapAt, EveryChapterWritesItsFirstPassage) {
    const int first[15] = {0, 3, 6, 8, 12, 15, 18, 22, 25, 29, 32, 35, 38, 40, 43};
    for (int i = 0; i < 15; ++i) {
        // A fresh map serves chapters 0 to 7 and another one, turned to page 1, serves 8 to 14.
        if (i == 0 || i == 8) {
            app.show(LevelView::scene(app.engine()));
            if (i == 8) turnToPage1();
        }
        // Overwrites the value from the previous round. For chapter 0 it also makes the expected 0
        // differ from the setting's initial 0, so a missing write would fail.
        app.engine().settings().setInt("SELECTINGDEX", -1);
        // Calls the handler directly, without hit testing or touch phases; the real tap at the end
        // of the test covers that path for page 1.
        view()->touchEventAction(chapter(i), LevelView::kTap);
        EXPECT_EQ(app.engine().settings().getInt("SELECTINGDEX"), first[i]) << i;
    }
    // Through a real tap on page 1: "十五删".
    app.show(LevelView::scene(app.engine()));
    turnToPage1();
    app.tap(onScreen(14));
    EXPECT_EQ(app.engine().settings().getInt("SELECTINGDEX"), 43);
    EXPECT_EQ(app.traceOf("transition"), Lines{"fade 1 JingDu"});
}

TEST_P(ChapterMapAt, DragThresholdsTurnOrSnapBack) {
    // Drags from an empty spot, screen pixels; page before and after.
    struct Case {
        // The limit is strict: 50 pixels snap back and 51 turn. Dragging right on page 0 or left
        // on page 1 has no page to go to, so the map snaps back whatever the distance.
        float dx;
        int from, to;
    } cases[] = {{-50, 0, 0}, {-51, 0, 1}, {51, 0, 0},   {200, 0, 0},
                 {51, 1, 0},  {50, 1, 1},  {-200, 1, 1}, {-51, 1, 1}};
    const float width = app.engine().director().winSize().width;
    for (const auto& c : cases) {
        // A new map for each case resets the page to 0 before the starting page is set up.
        app.show(LevelView::scene(app.engine()));
        if (c.from == 1) turnToPage1();
        app.clearTrace();
        drag(emptySpot(), {c.dx, 0});
        EXPECT_EQ(view()->currentPage(), c.to) << c.dx << " from " << c.from;
        EXPECT_NEAR(offsetX(), -width * float(c.to), 1e-3) << c.dx << " from " << c.from;
        EXPECT_EQ(view()->getScrollView()->contentOffset().y, 0);
        Lines logs = app.traceOf("log");
        // The page index is logged when the map snaps back as well as when it turns.
        EXPECT_TRUE(contains(logs, "current page index: " + std::to_string(c.to)));
        EXPECT_EQ(view()->getChildByTag(c.to)->describe(), "4_point_1.png");
        EXPECT_EQ(view()->getChildByTag(1 - c.to)->describe(), "4_point_2.png");
    }
}

TEST_P(ChapterMapAt, MovesFollowTheFingerAcrossOnly) {
    Vec2 from = emptySpot();
    app.down(from);
    app.move(from + Vec2(-30, 40));
    // The offset is set as the move arrives, with no frame in between, and the vertical part is
    // dropped.
    EXPECT_EQ(view()->getScrollView()->contentOffset(), Vec2(-30, 0));
    app.move(from + Vec2(25, -10));
    // Distance is measured from where the finger landed, not from the previous move: going from
    // -30 to +25 gives 25.
    EXPECT_EQ(view()->getScrollView()->contentOffset(), Vec2(25, 0));
    app.up(from + Vec2(25, -10));
    app.seconds(0.25);
    EXPECT_EQ(offsetX(), 0);
}

TEST_P(ChapterMapAt, ATouchDuringAPageSlideActsOnThePageItSlidesTo) {
    // A drag turns to page 1; three frames into the 0.2 s slide the finger lands again and
    // moves by `by` while down. The map rests where the finger put it, measured from page 1.
    const float width = app.engine().director().winSize().width;
    const Vec2 moves[] = {{1, 0}, {-20, 0}, {20, 5}};
    for (Vec2 by : moves) {
        app.show(LevelView::scene(app.engine()));
        Vec2 at = emptySpot();
        app.down(at);
        app.frames(1);
        app.move(at + Vec2(-120, 0));
        app.frames(1);
        app.up(at + Vec2(-120, 0));
        app.frames(3);
        // Confirms that the slide is still more than 100 pixels from its end; otherwise the second
        // touch would land on a map at rest and the case would prove nothing.
        ASSERT_GT(offsetX(), -width + 100);
        app.down(at);
        app.frames(1);
        app.move(at + by);
        app.frames(1);
        // On an 800-pixel surface, a move of 20 gives -780, although the finger landed while the
        // map was still short of -800.
        EXPECT_NEAR(offsetX(), -width + by.x, 1e-3) << by.x;
        app.up(at + by);
        app.seconds(0.25);
        EXPECT_EQ(view()->currentPage(), 1) << by.x;
        // A jittering tap leaves it there; a short drag snaps back to the page.
        EXPECT_NEAR(offsetX(), -width + (std::fabs(by.x) < 3 ? by.x : 0), 1e-3) << by.x;
    }
}

TEST_P(ChapterMapAt, ShortDragsOnAButtonNeitherOpenNorTurn) {
    // Starts at the smallest drag, 3 pixels on either axis, and goes up to the 50 pixels that
    // still do not turn the page.
    const Vec2 moves[] = {{3, 0}, {0, 3}, {-3, 0}, {50, 0}, {-50, 2}, {-20, 30}};
    for (Vec2 by : moves) {
        app.clearTrace();
        drag(onScreen(3), by);
        // 0 means nothing was written, as opening chapter 3 would have stored 8.
        EXPECT_EQ(app.engine().settings().getInt("SELECTINGDEX"), 0) << by.x << "," << by.y;
        EXPECT_TRUE(app.traceOf("transition").empty()) << by.x << "," << by.y;
        EXPECT_FALSE(contains(app.traceOf("log"), "touch event action id: 3  type: 1"));
        EXPECT_EQ(view()->currentPage(), 0);
        EXPECT_NEAR(offsetX(), 0, 1e-3);
    }
}

TEST_P(ChapterMapAt, TapWithinThreePixelsOpensAndLeavesTheContainerWhereItWas) {
    Vec2 at = onScreen(0);
    app.down(at);
    // Each axis stays below 3 pixels, though the straight distance is about 3.2, so the limit
    // applies to each axis separately.
    app.move(at + Vec2(2.5f, -2));
    app.up(at + Vec2(2.5f, -2));
    // Chapter 0 stores 0, which is also the untouched value, so the log line below is what shows
    // that the tap arrived.
    EXPECT_EQ(app.engine().settings().getInt("SELECTINGDEX"), 0);
    EXPECT_TRUE(contains(app.traceOf("log"), "touch event action id: 0  type: 1"));
    app.frames(5);
    EXPECT_EQ(app.traceOf("transition"), Lines{"fade 1 JingDu"});
    // A tap does not start the snap back, so the small shift of 2.5 pixels remains and no page
    // index is logged.
    EXPECT_EQ(offsetX(), 2.5f);
    EXPECT_FALSE(contains(app.traceOf("log"), "current page index: 0"));
}

TEST_P(ChapterMapAt, NothingOpensBetweenButtonsOrOnTheEmptyPlace) {
    // 187 is halfway between the centres at 120 and 254, in the upper row.
    app.tap(app.design(187, 483));  // between "一东" and "二冬"
    turnToPage1();
    // With page 1 in view, this point is 1546, 333 in the container. Page 1 has seven chapters, so
    // its last place is empty.
    app.tap(app.design(522, 333));  // the eighth place of page 1
    EXPECT_TRUE(app.traceOf("transition").empty());
    Lines logs = app.traceOf("log");
    // Not even a type 0 event may be logged, which shows that no button took the press.
    EXPECT_TRUE(std::none_of(logs.begin(), logs.end(), [](const std::string& l) {
        return l.rfind("touch event action", 0) == 0;
    }));
    EXPECT_EQ(app.sceneName(), "LevelView");
}

// A touch on the very edge of a button is a hit on every surface, a touch a unit outside
// is not: each page-0 chapter at the middle of each edge and at each corner, the edge being
// the float nearest to where the scaled image ends.
TEST_P(ChapterMapAt, TouchesOnAButtonsEdgeHitOnEverySurface) {
    Size image = app.imageSize("btn_plag_20-1.png");
    for (int i = 0; i < 8; ++i) {
        Vec2 centre = onScreen(i);
        // Computed in double and rounded to float once, so that rounding along the way does not
        // shift the edge being tested.
        Vec2 half{float(double(image.width) / 2 * app.sx()),
                  float(double(image.height) / 2 * app.sy())};
        for (float fx : {-1.0f, 0.0f, 1.0f})
            for (float fy : {-1.0f, 0.0f, 1.0f}) {
                // The centre has no outward direction: `outside` would equal `edge` there, and the
                // miss check would fail.
                if (fx == 0 && fy == 0) continue;
                Vec2 edge{float(double(centre.x) + fx * double(half.x)),
                          float(double(centre.y) + fy * double(half.y))};
                // One unit outwards along each axis in use, so a corner moves diagonally and an
                // edge's middle moves straight.
                Vec2 outside = edge + Vec2(fx, fy);
                Touch on{0, {}, edge, edge, edge}, off{0, {}, outside, outside, outside};
                EXPECT_TRUE(chapter(i)->containsTouchPoint(on))
                    << "chapter " << i << " at " << edge.x << ", " << edge.y;
                EXPECT_FALSE(chapter(i)->containsTouchPoint(off))
                    << "chapter " << i << " at " << outside.x << ", " << outside.y;
            }
    }
}

// A chapter tapped and the back key in one frame: only the home screen is built and faded
// to; the reading screen neither plays its passage nor shows in the trace.
TEST_F(ChapterMap, ChapterAndBackKeyInOneFrameOpenOnlyHome) {
    open(1024, 768);
    app.down(onScreen(0));
    app.frames(1);
    // No frame runs between the release and the back key, so both requests are pending in the same
    // frame.
    app.up(onScreen(0));
    app.engine().director().keyBack();
    EXPECT_TRUE(app.runUntilScene("Home"));
    // Comparing the whole list shows that the later request replaced the chapter's fade, rather
    // than following it.
    EXPECT_EQ(app.traceOf("transition"), Lines{"fade 0.75 Home"});
    Lines effects = app.traceOf("effect");
    EXPECT_TRUE(std::none_of(effects.begin(), effects.end(), [](const std::string& e) {
        return e.rfind("play 0.ogg", 0) == 0 || e == "preload baobihou.ogg";
    }));
}

// The whole way from the window: x 140.625 is chapter 0's right edge at 800x480.
TEST(ChapterMapEdge, TapOnTheRightEdgeOfTheFirstChapterOpensIt) {
    AppFixture app;
    app.launch(800, 480);
    app.show(LevelView::scene(app.engine()));
    app.clearTrace();
    // The edge is 60 units right of the centre: (120 + 60) * 800 / 1024 = 140.625. The height is
    // the row's centre, with 480 / 768 = 0.625.
    app.tap({140.625f, 483 * 0.625f});
    EXPECT_EQ(app.traceOf("transition"), Lines{"fade 1 JingDu"});
}

TEST_P(ChapterMapAt, HighlightShowsUnderThePressedButtonMovesWithThePageAndGoes) {
    Vec2 at = onScreen(3);
    app.down(at);
    app.frames(1);
    Node* h = container()->getChildByTag(LevelView::kHighlightTag);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(h->describe(), "btn_plag_20-2.png");
    // One below the buttons' z-order of 2, so the highlight is drawn behind them.
    EXPECT_EQ(h->zOrder(), 1);
    EXPECT_LT(container()->indexOfChild(h), container()->indexOfChild(chapter(0)));
    EXPECT_EQ(h->position(), chapter(3)->position());
    // One frame after the press, the highlight has a tenth of the surface's scale.
    EXPECT_NEAR(h->scaleX(), 0.1f * app.sx(), 1e-6);
    EXPECT_NEAR(h->scaleY(), 0.1f * app.sy(), 1e-6);

    // A second began replaces it rather than adding another.
    view()->touchEventAction(chapter(5), LevelView::kTouchBegan);
    EXPECT_EQ(std::count_if(container()->children().begin(), container()->children().end(),
                            [](const auto& c) { return c->tag() == LevelView::kHighlightTag; }),
              1);
    EXPECT_EQ(container()->getChildByTag(LevelView::kHighlightTag)->position(),
              chapter(5)->position());
    // A short drag ends the touch: gone.
    app.move(at + Vec2(10, 0));
    app.up(at + Vec2(10, 0));
    // Checked before another frame runs: the release itself removes the highlight.
    EXPECT_EQ(container()->getChildByTag(LevelView::kHighlightTag), nullptr);
    // Lets the map slide back to rest, since the next touch point is read from where chapter 5 is
    // at that moment.
    app.seconds(0.25);

    app.down(onScreen(5));
    app.frames(1);
    EXPECT_EQ(container()->getChildByTag(LevelView::kHighlightTag)->position(),
              chapter(5)->position());

    // The page turns under the finger: the highlight goes with the container.
    Vec2 start = onScreen(5);
    app.move(start + Vec2(-150, 0));
    // Both positions are converted to world space, because within the container neither the button
    // nor the highlight moves.
    Vec2 hWorld = container()->convertToWorldSpace(
        container()->getChildByTag(LevelView::kHighlightTag)->position());
    EXPECT_TRUE(near(hWorld, onScreen(5)));
    EXPECT_NEAR(onScreen(5).x, start.x - 150, 1e-3);
    app.up(start + Vec2(-150, 0));
    EXPECT_EQ(container()->getChildByTag(LevelView::kHighlightTag), nullptr);
    // The page index changes on release, before the slide to that page has run.
    EXPECT_EQ(view()->currentPage(), 1);
    EXPECT_TRUE(app.traceOf("transition").empty());
}

TEST_P(ChapterMapAt, CancelSnapsBackButKeepsTheHighlight) {
    Vec2 at = onScreen(2);
    app.down(at);
    // Released with `up`, this distance would turn the page; the cancel must leave page 0 in
    // place.
    app.move(at + Vec2(-200, 0));
    app.cancel(at + Vec2(-200, 0));
    app.seconds(0.25);
    EXPECT_EQ(view()->currentPage(), 0);
    EXPECT_NEAR(offsetX(), 0, 1e-3);
    EXPECT_NE(container()->getChildByTag(LevelView::kHighlightTag), nullptr);
    // A cancelled touch sends the chapter no type 2 event, and the highlight stays until another
    // touch.
    EXPECT_FALSE(contains(app.traceOf("log"), "touch event action id: 2  type: 2"));
    // The next touch elsewhere removes it.
    app.tap(emptySpot());
    EXPECT_EQ(container()->getChildByTag(LevelView::kHighlightTag), nullptr);
}

TEST_P(ChapterMapAt, BackKeyReturnsHomeWithoutASound) {
    app.engine().director().keyBack();
    // Read straight after the key, before the home screen has had a frame in which to add effects
    // of its own.
    Lines effects = app.traceOf("effect");
    EXPECT_TRUE(std::none_of(effects.begin(), effects.end(),
                             [](const std::string& e) { return e.rfind("play ", 0) == 0; }));
    app.frames(1);  // the fade starts at the end of the frame
    EXPECT_EQ(app.traceOf("transition"), Lines{"fade 0.75 Home"});
    EXPECT_TRUE(app.runUntilScene("Home"));
}

TEST_P(ChapterMapAt, ImageButtons) {
    struct Case {
        int tag;
        Lines effects;
        Lines transitions;
        const char* scene;
    } cases[] = {
        {1, {"play btn_click.ogg", "volume 1"}, {"fade 0.75 Home"}, "Home"},
        {2, {"play list_teacher.ogg", "volume 1"}, {}, "LevelView"},
        {3, {"play list_boy.ogg", "volume 1"}, {}, "LevelView"},
        // The read-through screen's volume slider reports its starting value as it is built.
        {4, {"play btn_click.ogg", "volume 1", "volume 1"}, {"fade 0.75 TongDu"}, "TongDu"},
    };
    // Each case starts on a new map, because buttons 1 and 4 leave the screen.
    for (const auto& c : cases) {
        app.show(LevelView::scene(app.engine()));
        app.clearTrace();
        // The centre is in the menu's space and is used as a touch point unchanged, which relies
        // on that space coinciding with the screen's.
        app.tap(centreOf(*menu()->getChildByTag(c.tag)));
        Lines effects;
        // Preloads are skipped and the id is cut off, so "play btn_click.ogg id=2" becomes "play
        // btn_click.ogg". A line without an id, such as "volume 1", is kept whole, as `find` then
        // returns npos.
        for (auto e : app.traceOf("effect"))
            if (e.rfind("preload", 0) != 0) effects.push_back(e.substr(0, e.find(" id=")));
        EXPECT_EQ(effects, c.effects) << c.tag;
        EXPECT_EQ(app.traceOf("transition"), c.transitions) << c.tag;
        // For buttons 2 and 3 the expected scene is the one already running; the empty transition
        // list is what shows that they stay.
        EXPECT_TRUE(app.runUntilScene(c.scene)) << c.tag;
        // The menu kept the touch: the map never saw it.
        EXPECT_FALSE(contains(app.traceOf("log"), "touch begin.")) << c.tag;
    }
}

}  // namespace
