/*
 * Checks the Home screen by running the whole app headlessly and looking at its nodes, settings,
 * audio state and trace lines. The HomeAt tests run once per surface size, with the app already
 * launched by SetUp. The plain tests launch it themselves, so some can prepare settings first. A
 * typical test advances time or taps a node's centre, then compares the trace. Clearing the trace
 * before the tap limits the comparison to what the tap caused, but effect ids keep counting from
 * the launch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/ui/MenuItemToggle.h"
#include "screens/chapters/LevelView.h"
#include "screens/home/Home.h"
#include "tests/screens/AppFixture.h"

using namespace engine;
using primer::Home;
using screentest::AppFixture;
using screentest::centreOf;
using screentest::contains;
using screentest::findByImage;
using screentest::kSurfaces;
using screentest::near;
using screentest::sizeName;
using screentest::SurfaceSize;
using State = headless::HeadlessAudio::State;

namespace {

// Integer arguments become doubles on the way in, which %f requires, so a width of 800 is printed
// as 800.000000. Text beyond 127 characters would be cut off.
std::string printed(const char* format, double a, double b) {
    char buf[128];
    std::snprintf(buf, sizeof buf, format, a, b);
    return buf;
}

// The helpers look nodes up afresh on each call and dereference the screen without a check, so the
// app must have been launched and Home must be showing.
class HomeScreen : public ::testing::Test {
  protected:
    Home* home() { return app.screenAs<Home>(); }
    Node* menu() { return home()->getChildByTag(Home::kMenuTag); }
    Node* inMenu(int tag) { return menu()->getChildByTag(tag); }
    // Finds the switch by its type rather than by a tag: the first toggle among the menu's
    // children, or null if there is none.
    MenuItemToggle* musicSwitch() {
        for (const auto& child : menu()->children())
            if (auto* t = dynamic_cast<MenuItemToggle*>(child.get())) return t;
        return nullptr;
    }
    // The start button once it has dropped in and can be pressed.
    Node* landedStart() {
        // The button starts at design y 968, above the 768 high design area, and drops only after
        // the title. Without this wait its centre would not yet be at its resting place.
        app.seconds(2.7);
        return inMenu(Home::kStartButtonTag);
    }

    AppFixture app;
};

class HomeAt : public HomeScreen, public ::testing::WithParamInterface<SurfaceSize> {
  protected:
    void SetUp() override { app.launch(GetParam().width, GetParam().height); }
};

INSTANTIATE_TEST_SUITE_P(Surfaces, HomeAt, ::testing::ValuesIn(kSurfaces), sizeName);

TEST_P(HomeAt, LaunchStoresTheScaleFactorsAndLogsTheSurface) {
    auto [w, h] = GetParam();
    auto& s = app.engine().settings();
    // Exact comparison works because the expected value is the same float division: an 800 x 480
    // surface gives 800 / 1024 = 0.78125 and 480 / 768 = 0.625.
    EXPECT_EQ(s.getFloat("WIDTH"), float(w) / 1024.0f);
    EXPECT_EQ(s.getFloat("HEIGHT"), float(h) / 768.0f);
    // ISPLAY holds 2 while the music is on and 1 once the switch has paused it.
    EXPECT_EQ(s.getInt("ISPLAY"), 2);
    auto logs = app.traceOf("log");
    EXPECT_TRUE(contains(logs, printed("width:%f height:%f", w, h)));
    EXPECT_TRUE(contains(logs, printed("WIDTH:%f HEIGHT:%f", app.sx(), app.sy())));
    EXPECT_EQ(app.sceneName(), "Home");
    ASSERT_NE(home(), nullptr);
    EXPECT_EQ(app.engine().director().animationInterval(), 1.0 / 60);
}

TEST_P(HomeAt, NodesSitWhereTheLayoutPutsThem) {
    const float sx = app.sx(), sy = app.sy();

    Node* backdrop = findByImage(*home(), "dong_37-1.png");
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(near(backdrop->position(), app.design(512, 384)));
    EXPECT_EQ(backdrop->anchorPoint(), Vec2(0.5f, 0.5f));

    Node* cloud = findByImage(*home(), "dong_6-1.png");
    ASSERT_NE(cloud, nullptr);
    EXPECT_EQ(cloud->anchorPoint(), Vec2(0, 1));
    EXPECT_TRUE(near(cloud->position(), app.design(784.125f, 527.475f)));
    EXPECT_EQ(cloud->scaleX(), sx);
    EXPECT_EQ(cloud->scaleY(), sy);
    EXPECT_EQ(cloud->tag(), Node::kInvalidTag);

    EXPECT_EQ(menu()->zOrder(), 1);
    EXPECT_EQ(menu()->position(), Vec2(0, 0));
    Node* picture = inMenu(Home::kPictureButtonTag);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(near(picture->position(), app.design(610, 357.275f)));
    EXPECT_EQ(picture->anchorPoint(), Vec2(0, 1));

    // Title and start button wait above the top edge; the start button's left edge is on
    // design x 422.95 whatever its width.
    Node* title = home()->getChildByTag(Home::kTitleTag);
    EXPECT_TRUE(near(title->position(), app.design(512, 988)));
    Node* start = inMenu(Home::kStartButtonTag);
    float w = app.imageSize("btn_plag_3-1.png").width;
    // The position is the button's centre, so half the unscaled image width is added to the left
    // edge. For an image 200 wide the centre is at 522.95, and scaling by sx about it puts the
    // left edge back on 422.95 * sx.
    EXPECT_TRUE(near(start->position(), app.design(422.95f + w / 2, 968)));
    EXPECT_NEAR(start->boundingBox().minX(), 422.95f * sx, 1e-3);
    EXPECT_EQ(start->scaleX(), sx);

    // The bee's and ant's points are scaled twice.
    Node* bee = home()->getChildByTag(Home::kBeeTag);
    Node* ant = home()->getChildByTag(Home::kAntTag);
    // On 800 x 480 the bee is at 328.625 * 0.78125 * 0.78125 = 200.58 and 543 * 0.625 * 0.625 =
    // 212.11. Scaling once would give 256.74 and 339.38, so app.design cannot supply the expected
    // point here.
    EXPECT_TRUE(near(bee->position(), {328.625f * sx * sx, 543 * sy * sy}));
    EXPECT_TRUE(near(ant->position(), {1110.775f * sx * sx, 543 * sy * sy}));
    EXPECT_EQ(bee->describe(), "dong_18-1.png");
    EXPECT_EQ(ant->describe(), "dong_16-1.png");
    // Two more animations carry tag 0; all four run for ever.
    int tagZero = 0;
    for (const auto& child : home()->children())
        if (child->tag() == 0) {
            ++tagZero;
            EXPECT_EQ(child->numberOfRunningActions(), 1u);
        }
    EXPECT_EQ(tagZero, 2);
    EXPECT_EQ(bee->numberOfRunningActions(), 1u);
}

TEST_P(HomeAt, AnimationsFlipBetweenTheirTwoFrames) {
    Node* bee = home()->getChildByTag(Home::kBeeTag);
    app.seconds(0.8);
    EXPECT_EQ(bee->describe(), "dong_18-2.png");
    // This sample is 1.55 s after launch, by which time the animation has returned to its first
    // frame.
    app.seconds(0.75);
    EXPECT_EQ(bee->describe(), "dong_18-1.png");
}

TEST_P(HomeAt, MusicSwitchFollowsThe800PixelRule) {
    MenuItemToggle* music = musicSwitch();
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->anchorPoint(), Vec2(0, 1));
    // Compared without a tolerance, so the screen has to arrive at exactly the floats that
    // app.design yields.
    EXPECT_EQ(music->position(), app.design(934.8f, 746.4f));
    // At this width both axes use a fixed 0.75 instead of the surface factors, which on 800 x 480
    // would be 0.78125 and 0.625.
    bool narrow = GetParam().width == 800;
    EXPECT_EQ(music->scaleX(), narrow ? 0.75f : app.sx());
    EXPECT_EQ(music->scaleY(), narrow ? 0.75f : app.sy());
}

TEST_P(HomeAt, TitleDropsThenTheStartButtonBouncesInAndPulses) {
    Node* title = home()->getChildByTag(Home::kTitleTag);
    Node* start = inMenu(Home::kStartButtonTag);
    auto effects = app.traceOf("effect");
    // The title sound is the first effect of the launch and takes id 1, which is why the first
    // effect after a tap has id 2 in the tests below.
    EXPECT_TRUE(contains(effects, "play title.ogg id=1"));
    EXPECT_EQ(app.audio().effectsVolume(), 1.0f);
    EXPECT_EQ(app.audio().music(), "app_bg.ogg");
    EXPECT_EQ(app.audio().musicState(), State::Playing);
    EXPECT_TRUE(contains(app.traceOf("music"), "volume 1"));

    app.seconds(1.0);
    // After one second the title must still be above its landing point. That point is its centre,
    // half an image height below the top edge at 652.1.
    EXPECT_GT(title->position().y, (652.1f - app.imageSize("dong_4-1.png").height / 2) * app.sy());
    app.seconds(1.05);
    float th = app.imageSize("dong_4-1.png").height;
    EXPECT_TRUE(near(title->position(), app.design(512, 652.1f - th / 2)));
    EXPECT_NEAR(title->boundingBox().maxY(), 652.1f * app.sy(), 1e-2);
    // The start button only starts once the title has landed.
    EXPECT_GT(start->position().y, 500 * app.sy());

    app.seconds(0.7);
    Size s = app.imageSize("btn_plag_3-1.png");
    EXPECT_TRUE(near(start->position(), app.design(422.95f + s.width / 2, 430.75f - s.height / 2)));

    // Pulse: up to 1.2 times the design scale in 1 s, back in the next, for ever.
    float peakX = 0, peakY = 0, lowX = 10;
    // At 1/60 s a frame these 240 frames last 4 s, enough for two full pulses of 2 s.
    for (int i = 0; i < 2 * 120; ++i) {
        app.frames(1);
        peakX = std::max(peakX, start->scaleX());
        peakY = std::max(peakY, start->scaleY());
        // The low is recorded only once the scale has come close to its peak, so the scale before
        // the first rise cannot pass for the return. If the peak were never reached, lowX would
        // stay at 10 and fail the check below.
        if (peakX > 1.19f * app.sx()) lowX = std::min(lowX, start->scaleX());
    }
    EXPECT_NEAR(peakX, 1.2f * app.sx(), 1e-3);
    EXPECT_NEAR(peakY, 1.2f * app.sy(), 1e-3);
    EXPECT_NEAR(lowX, app.sx(), 1e-3);
    EXPECT_EQ(start->numberOfRunningActions(), 1u);
}

TEST_P(HomeAt, MusicSwitchPausesAndResumes) {
    MenuItemToggle* music = musicSwitch();
    ASSERT_EQ(music->selectedItem()->describe(), "btn_plag_2-1.png");
    auto& settings = app.engine().settings();
    Vec2 at = centreOf(*music);
    app.clearTrace();
    app.tap(at);
    EXPECT_EQ(settings.getInt("ISPLAY"), 1);
    EXPECT_EQ(music->describe(), "btn_plag_2-3.png");
    EXPECT_EQ(app.audio().musicState(), State::Paused);
    EXPECT_EQ(app.traceOf("effect"),
              (std::vector<std::string>{"play btn_click.ogg id=2", "volume 1"}));
    app.tap(at);
    EXPECT_EQ(settings.getInt("ISPLAY"), 2);
    EXPECT_EQ(music->describe(), "btn_plag_2-1.png");
    EXPECT_EQ(app.audio().musicState(), State::Playing);
    EXPECT_EQ(app.sceneName(), "Home");
}

TEST_P(HomeAt, AnimalsPlayTheirSoundsAndTheBeeWinsWhereTheyOverlap) {
    auto [w, h] = GetParam();
    Node* bee = home()->getChildByTag(Home::kBeeTag);
    Node* ant = home()->getChildByTag(Home::kAntTag);
    // Returns the first effect line a tap causes, or an empty string when the tap plays nothing.
    auto tapPlays = [&](Vec2 at) {
        app.clearTrace();
        app.tap(at);
        auto effects = app.traceOf("effect");
        return effects.empty() ? std::string() : effects.front();
    };
    EXPECT_EQ(tapPlays(centreOf(*bee)), "play home_mifeng.ogg id=2");
    Vec2 antAt = centreOf(*ant);
    // The ant's x is scaled twice as well: at 1024 x 768 it stays 1110.775, beyond the right edge,
    // while at 800 x 480 it becomes about 677.96. Only an ant whose centre is on the surface can
    // be tapped.
    bool antOnScreen = antAt.x <= float(w) && antAt.y <= float(h);
    if (antOnScreen) {
        EXPECT_EQ(tapPlays(antAt), "play home_mayi.ogg id=3");
    }
    // The animals leave the effects volume alone.
    EXPECT_TRUE(app.traceOf("effect").size() == 1u);
    // Nothing there.
    EXPECT_EQ(tapPlays({2, 2}), "");
    // Put the ant on the bee: only the bee is heard.
    ant->setPosition(bee->position());
    // The 21 characters stop just before the id, which is 4 if the ant was tapped above and 3 if
    // it was not.
    EXPECT_EQ(tapPlays(centreOf(*bee)).substr(0, 21), "play home_mifeng.ogg ");
}

TEST_P(HomeAt, PictureButtonPlaysItsClipAndStays) {
    app.clearTrace();
    app.tap(centreOf(*inMenu(Home::kPictureButtonTag)));
    EXPECT_EQ(app.traceOf("effect"),
              (std::vector<std::string>{"play list_boy.ogg id=2", "volume 1"}));
    // One second outlasts the 0.75 s fade used for leaving the screen, so a scene change would
    // show by now.
    app.seconds(1);
    EXPECT_EQ(app.sceneName(), "Home");
}

TEST_P(HomeAt, StartButtonLeadsToTheChapterMap) {
    Node* start = landedStart();
    app.clearTrace();
    app.tap(centreOf(*start));
    EXPECT_TRUE(contains(app.traceOf("effect"), "play btn_click.ogg id=2"));
    EXPECT_EQ(app.traceOf("transition"), std::vector<std::string>{"fade 0.75 LevelView"});
    EXPECT_TRUE(app.runUntilScene("LevelView"));
    EXPECT_NE(app.screenAs<primer::LevelView>(), nullptr);
}

TEST(HomeLaunch, IsplayIsResetAndSelectingdexKept) {
    AppFixture app;
    auto& settings = app.engine().settings();
    // Both values are stored before the launch, so the checks show which one the launch
    // overwrites.
    settings.setInt("ISPLAY", 1);
    settings.setInt("SELECTINGDEX", 17);
    app.launch(1024, 768);
    EXPECT_EQ(settings.getInt("ISPLAY"), 2);
    EXPECT_EQ(settings.getInt("SELECTINGDEX"), 17);
}

TEST(HomeLaunch, ASecondRendererCallChangesNothing) {
    AppFixture app;
    app.launch(800, 480);
    auto* first = app.launcher().application();
    Scene* scene = app.engine().director().runningScene();
    // The second size differs on purpose: had it been taken up, WIDTH would become 1 instead of
    // staying at 800 / 1024 = 0.78125.
    app.launcher().rendererInit(1024, 768);
    app.frames(1);
    EXPECT_EQ(app.launcher().application(), first);
    EXPECT_EQ(app.engine().director().winSize(), Size(800, 480));
    EXPECT_EQ(app.engine().director().runningScene(), scene);
    EXPECT_EQ(app.engine().settings().getFloat("WIDTH"), 0.78125f);
    // The trace was never cleared, so its single scene line is the one from the launch.
    EXPECT_EQ(app.traceOf("scene").size(), 1u);
}

TEST(HomeLaunch, BackgroundStopsEffectsAndForegroundResumesOnlyTheMusic) {
    AppFixture app;
    app.launch(1024, 768);
    // An effect has to be playing at this point, or the empty list after going to the background
    // would prove nothing.
    ASSERT_FALSE(app.audio().activeEffects().empty());  // the title sound
    app.launcher().application()->applicationDidEnterBackground();
    EXPECT_TRUE(app.engine().director().isPaused());
    EXPECT_EQ(app.audio().musicState(), State::Paused);
    EXPECT_TRUE(app.audio().activeEffects().empty());
    app.launcher().application()->applicationWillEnterForeground();
    EXPECT_FALSE(app.engine().director().isPaused());
    EXPECT_EQ(app.audio().musicState(), State::Playing);
    // Effects are stopped rather than paused, so returning to the foreground has none to resume.
    EXPECT_TRUE(app.audio().activeEffects().empty());
}

TEST(HomeReturn, PausedMusicShowsFaceBAndTheEntryStillPlaysIt) {
    AppFixture app;
    app.launch(1024, 768);
    // Recreates the state the switch leaves after pausing, setting and music together, before Home
    // is opened again.
    app.engine().settings().setInt("ISPLAY", 1);
    app.engine().audio().pauseMusic();
    app.clearTrace();
    app.show(Home::scene(app.engine()));
    // Entering Home starts the music whatever ISPLAY says; the setting only decides which face the
    // switch shows.
    EXPECT_EQ(app.traceOf("music"),
              (std::vector<std::string>{"preload app_bg.ogg", "play app_bg.ogg loop", "volume 1"}));
    auto* home = app.screenAs<Home>();
    ASSERT_NE(home, nullptr);
    MenuItemToggle* music = nullptr;
    for (const auto& child : home->getChildByTag(Home::kMenuTag)->children())
        if (auto* t = dynamic_cast<MenuItemToggle*>(child.get())) music = t;
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->describe(), "btn_plag_2-3.png");
    app.tap(centreOf(*music));
    EXPECT_EQ(music->describe(), "btn_plag_2-1.png");
    EXPECT_EQ(app.engine().settings().getInt("ISPLAY"), 2);
    // The tap moves the setting from 1 to 2, and that direction resumes the music instead of
    // playing it from the start.
    EXPECT_EQ(app.traceOf("music").back(), "resume");
}

}  // namespace
