#include "screens/reading/JingDu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <typeinfo>

#include "app/design/AssetList.h"
#include "app/design/HostCommands.h"
#include "driver/Driver.h"
#include "driver/Probe.h"
#include "engine/assets/DirectoryAssets.h"
#include "engine/assets/PropertyList.h"
#include "engine/ui/Menu.h"
#include "scenes/SceneLayer.h"
#include "screens/chapters/LevelView.h"
#include "tests/screens/AppFixture.h"
#include "tests/support/TempDir.h"

using namespace engine;
using primer::JingDu;
using screentest::AppFixture;
using screentest::centreOf;
using screentest::contains;
using screentest::kSurfaces;
using screentest::near;
using screentest::sizeName;
using screentest::SurfaceSize;
using Lines = std::vector<std::string>;

// The screen's own effect lines: the preloads of its scene layer left out, since which layer
// comes up depends on the seed and on how many there are (the scene rules check those).
Lines withoutSceneLayerSounds(Lines lines) {
    std::erase_if(lines, [](const std::string& line) {
        if (!line.starts_with("preload ")) return false;
        const primer::AssetList::Asset* asset = primer::AssetList::find(line.substr(8));
        return asset &&
               std::all_of(asset->users.begin(), asset->users.end(),
                           [](const std::string& u) { return u.starts_with("SampleLayer"); });
    });
    return lines;
}

namespace {

bool startsWith(const std::string& line, const std::string& prefix) {
    return line.compare(0, prefix.size(), prefix) == 0;
}

std::vector<std::string> demoPassages() {
    DirectoryAssets assets({PRIMER_TEST_ASSETS});
    return PropertyList::load(assets, "lrc.plist").strings();
}

// The reading screen on the headless app, with the Java host's voice recorder present.
class ReadingScreen : public ::testing::Test {
  protected:
    void launch(int width = 1024, int height = 768, bool host = true) {
        if (host) app.platform().javaHost().addMethod(primer::voiceRecorderMethod());
        app.launch(width, height);
    }
    // Opens the screen on a stored passage, without a fade; the trace starts afresh.
    JingDu* open(int stored) {
        app.engine().settings().setInt("SELECTINGDEX", stored);
        app.clearTrace();
        app.show(JingDu::scene(app.engine()));
        app.frames(1);  // actions that initialisation started have run
        return screen();
    }
    JingDu* screen() { return app.screenAs<JingDu>(); }
    Node* child(int tag) { return screen()->getChildByTag(tag); }
    Node* sceneLayer() { return child(JingDu::kSceneLayerTag); }
    Node* backButton() {
        for (const auto& c : screen()->children())
            if (auto* menu = dynamic_cast<Menu*>(c.get()); menu && !menu->children().empty())
                return menu->children().front().get();
        return nullptr;
    }
    void tapChild(int tag) { app.tap(centreOf(*child(tag))); }
    void tapBack() { app.tap(centreOf(*backButton())); }
    float offsetY() { return screen()->textScrollView()->contentOffset().y; }
    // The offset that shows the top of the text: window height - label height.
    float topOffsetY() { return 300 * app.sy() - screen()->textLabel()->contentSize().height; }
    std::string firstLine() {
        const std::string& text = screen()->textLabel()->string();
        return text.substr(0, text.find('\n'));
    }

    AppFixture app;
    const std::vector<std::string> passages = demoPassages();
};

class ReadingAt : public ReadingScreen, public ::testing::WithParamInterface<SurfaceSize> {
  protected:
    void SetUp() override { launch(GetParam().width, GetParam().height); }
};

INSTANTIATE_TEST_SUITE_P(Surfaces, ReadingAt, ::testing::ValuesIn(kSurfaces), sizeName);

TEST_P(ReadingAt, ChildrenAreLaidOutFromTheirImagesAndTheScaleFactors) {
    ASSERT_EQ(passages.size(), 45u);
    open(8);
    const float sx = app.sx(), sy = app.sy();
    struct Row {
        int tag;
        const char* image;
        Vec2 position;
        Vec2 scale;
        int z;
        int opacity;
    };
    const float prevW = app.imageSize("btn_plag_14-2.png").width;
    const float nextW = app.imageSize("btn_plag_14-1.png").width;
    ASSERT_GT(prevW, 0);
    const Row rows[] = {
        {JingDu::kPreviousTag,
         "btn_plag_14-2.png",
         app.design(prevW / 2 + 50, 384),
         {1, 1},
         0,
         200},
        {JingDu::kNextTag, "btn_plag_14-1.png", app.design(974 - nextW / 2, 384), {1, 1}, 0, 200},
        {JingDu::kRecordTag, "btn_plag_13-1.png", app.design(570, 265.65f), {1, 1}, 0, 255},
        {JingDu::kPlayTag, "btn_plag_13-4.png", app.design(450.275f, 265.65f), {1, 1}, 0, 255},
    };
    for (const Row& r : rows) {
        Node* n = child(r.tag);
        ASSERT_NE(n, nullptr) << r.image;
        EXPECT_EQ(n->describe(), r.image);
        EXPECT_EQ(n->anchorPoint(), Vec2(0.5f, 0.5f)) << r.image;
        EXPECT_TRUE(near(n->position(), r.position)) << r.image;
        EXPECT_EQ(Vec2(n->scaleX(), n->scaleY()), r.scale) << r.image;
        EXPECT_EQ(n->zOrder(), r.z) << r.image;
        EXPECT_EQ(int(n->opacity()), r.opacity) << r.image;
        EXPECT_TRUE(n->isVisible()) << r.image;
    }

    // Drawing order: scene layer behind, then arrows, text, the bar and buttons; menu on top.
    const auto& kids = screen()->children();
    ASSERT_EQ(kids.size(), 8u);
    EXPECT_EQ(kids.front().get(), sceneLayer());
    EXPECT_EQ(sceneLayer()->zOrder(), -2);
    EXPECT_NE(dynamic_cast<primer::SceneLayer*>(sceneLayer()), nullptr);
    EXPECT_EQ(kids.back()->zOrder(), 2);
    EXPECT_EQ(kids.back()->children().size(), 1u);
    Node* bar = kids[4].get();
    EXPECT_EQ(bar->describe(), "btn_plag_13-3.png");
    EXPECT_TRUE(near(bar->position(), app.design(510, 265.65f)));
    EXPECT_EQ(Vec2(bar->scaleX(), bar->scaleY()), Vec2(1.3f * sx, 1));

    // The back button: top-left corner on its design point; 0.75 on an 800-pixel surface.
    Node* back = backButton();
    EXPECT_EQ(back->describe(), "btn_plag_4-1.png");
    EXPECT_EQ(back->anchorPoint(), Vec2(0, 1));
    EXPECT_TRUE(near(back->position(), app.design(22.275f, 746.4f)));
    Vec2 backScale = GetParam().width == 800 ? Vec2(0.75f, 0.75f) : Vec2(sx, sy);
    EXPECT_EQ(Vec2(back->scaleX(), back->scaleY()), backScale);

    // The text: passage 8 in its box, scrolled to its top, inside the window at (187, 350).
    ScrollView* view = screen()->textScrollView();
    Label* label = screen()->textLabel();
    EXPECT_EQ(view, child(JingDu::kTextTag));
    EXPECT_EQ(label, view->getChildByTag(JingDu::kLabelTag));
    EXPECT_EQ(label->string(), passages[8]);
    EXPECT_EQ(label->style().font, "fzkt.TTF");
    EXPECT_EQ(label->style().fontSize, 25);
    EXPECT_EQ(label->style().color, Color3B());
    // The box in whole pixels.
    EXPECT_NEAR(label->contentSize().width, 650 * sx, 1);
    EXPECT_NEAR(label->contentSize().height, 600 * sy, 1);
    EXPECT_TRUE(near(view->position(), app.design(187, 350)));
    EXPECT_EQ(view->viewSize(), Size(650 * sx, 300 * sy));
    EXPECT_EQ(view->direction(), ScrollView::Direction::Vertical);
    EXPECT_FALSE(view->isBounceable());
    EXPECT_TRUE(near(view->contentOffset(), {0, topOffsetY()}));
}

TEST_P(ReadingAt, TheRoadFromTheChapterMapThroughTheArrows) {
    app.show(primer::LevelView::scene(app.engine()));
    auto* map = app.screenAs<primer::LevelView>();
    Node* container = map->getScrollView()->container();
    app.clearTrace();
    app.tap(container->convertToWorldSpace(container->getChildByTag(3)->position()));  // 四支
    ASSERT_TRUE(app.runUntilScene("JingDu"));

    EXPECT_EQ(screen()->passageIndex(), 8);
    EXPECT_EQ(screen()->textLabel()->string(), passages[8]);
    Lines effects = app.traceOf("effect");
    auto at = [&](const std::string& line) {
        return std::find(effects.begin(), effects.end(), line) - effects.begin();
    };
    // Construction preloads the click, then the recording; initialisation plays it last.
    EXPECT_LT(at("preload btn_click.ogg"), at("preload 8.ogg"));
    EXPECT_LT(at("preload 8.ogg"), at("stopall"));
    ASSERT_LT(at("play 8.ogg id=3"), std::ptrdiff_t(effects.size()))
        << ::testing::PrintToString(effects);
    EXPECT_EQ(effects.back(), "volume 1");

    // Next: passage 9, its recording after the click, a new scene layer, the neighbours.
    Node* before = sceneLayer();
    app.clearTrace();
    tapChild(JingDu::kNextTag);
    EXPECT_EQ(screen()->passageIndex(), 9);
    EXPECT_EQ(withoutSceneLayerSounds(app.traceOf("effect")),
              (Lines{"play btn_click.ogg id=4", "stop id=3", "stopall", "play 9.ogg id=5",
                     "volume 1", "preload 8.ogg", "preload 10.ogg"}));
    EXPECT_NE(sceneLayer(), before);
    EXPECT_EQ(sceneLayer()->zOrder(), -2);
    EXPECT_EQ(screen()->children().front().get(), sceneLayer());
    EXPECT_EQ(firstLine(), passages[9].substr(0, passages[9].find('\n')));
    EXPECT_TRUE(near(screen()->textScrollView()->contentOffset(), {0, topOffsetY()}));

    // Previous: back to 8, the previous arrow still shown.
    tapChild(JingDu::kPreviousTag);
    app.frames(1);
    EXPECT_EQ(screen()->passageIndex(), 8);
    EXPECT_TRUE(child(JingDu::kPreviousTag)->isVisible());
    EXPECT_EQ(app.traceOf("host"), Lines{});
}

// Stepping between passages at and near the ends: which passage, which arrow, whether the
// recording restarts and whether the scene layer is kept.
struct StepCase {
    const char* name;
    int from;
    int tag;
    int to;
    bool sceneKept;
    bool replays;
    int hiddenTag;       // the arrow hidden afterwards, 0: none
    int transparentTag;  // the arrow at opacity 0 afterwards, 0: none
};

class ReadingSteps : public ReadingScreen, public ::testing::WithParamInterface<StepCase> {
  protected:
    void SetUp() override { launch(); }
};

TEST_P(ReadingSteps, MoveKeepOrReplaceAsTheEndsRequire) {
    const StepCase& c = GetParam();
    open(c.from);
    app.frames(1);
    EXPECT_EQ(app.engine().shownIndex().current(), c.from);
    // The text is scrolled away first, to see that the step brings it back to its top.
    screen()->textScrollView()->setContentOffset({0, 0});
    Node* before = sceneLayer();
    app.clearTrace();
    tapChild(c.tag);
    app.frames(1);
    EXPECT_EQ(screen()->passageIndex(), c.to);
    // The hosts learn the passage from the published index; the stored key stays as it was.
    EXPECT_EQ(app.engine().shownIndex().current(), c.to);
    EXPECT_EQ(app.traceOf("settings"), Lines{});
    EXPECT_EQ(sceneLayer() == before, c.sceneKept);
    Lines effects = app.traceOf("effect");
    ASSERT_FALSE(effects.empty());
    EXPECT_TRUE(startsWith(effects.front(), "play btn_click.ogg ")) << effects.front();
    bool replayed = std::any_of(effects.begin(), effects.end(), [&](const std::string& l) {
        return startsWith(l, "play " + std::to_string(c.to) + ".ogg ");
    });
    EXPECT_EQ(replayed, c.replays);
    EXPECT_EQ(screen()->textLabel()->string(), passages[std::size_t(c.to)]);
    EXPECT_TRUE(near(screen()->textScrollView()->contentOffset(), {0, topOffsetY()}));
    for (int tag : {JingDu::kPreviousTag, JingDu::kNextTag}) {
        EXPECT_EQ(child(tag)->isVisible(), tag != c.hiddenTag) << tag;
        EXPECT_EQ(int(child(tag)->opacity()), tag == c.transparentTag ? 0 : 200) << tag;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingSteps,
    ::testing::Values(
        // A tap on the hidden previous arrow at passage 0 still hits it.
        StepCase{"PreviousAtTheFirst", 0, JingDu::kPreviousTag, 0, true, false,
                 JingDu::kPreviousTag, JingDu::kPreviousTag},
        StepCase{"NextAtTheLast", 44, JingDu::kNextTag, 44, true, false, JingDu::kNextTag,
                 JingDu::kNextTag},
        StepCase{"OneToTheFirst", 1, JingDu::kPreviousTag, 0, true, true, JingDu::kPreviousTag, 0},
        StepCase{"ToTheLast", 43, JingDu::kNextTag, 44, true, true, JingDu::kNextTag, 0},
        StepCase{"FromTheLast", 44, JingDu::kPreviousTag, 43, false, true, 0, 0},
        StepCase{"FromTheFirst", 0, JingDu::kNextTag, 1, false, true, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadingScreen, OpenedOnTheFirstPassageThePreviousArrowIsHidden) {
    launch();
    open(0);
    EXPECT_FALSE(child(JingDu::kPreviousTag)->isVisible());
    EXPECT_TRUE(child(JingDu::kNextTag)->isVisible());
    open(44);
    EXPECT_TRUE(child(JingDu::kPreviousTag)->isVisible());
    EXPECT_TRUE(child(JingDu::kNextTag)->isVisible());  // shown on the last passage too
}

// The voice buttons as one table: taps in order, and what the last one leaves.
struct VoiceCase {
    const char* name;
    std::vector<int> taps;
    Lines host;  // every host line of the whole sequence
    bool recording, playing;
    int pulsing;        // the button that pulses afterwards, 0: none
    bool lastAccepted;  // the last tap stopped all effects and clicked
};

class ReadingVoice : public ReadingScreen, public ::testing::WithParamInterface<VoiceCase> {
  protected:
    void SetUp() override { launch(); }
};

constexpr int R = JingDu::kRecordTag, P = JingDu::kPlayTag;

TEST_P(ReadingVoice, FollowsTheVoiceTable) {
    const VoiceCase& c = GetParam();
    open(8);
    for (std::size_t i = 0; i < c.taps.size(); ++i) {
        if (i + 1 == c.taps.size()) app.clearTrace();
        tapChild(c.taps[i]);
    }
    Lines effects = app.traceOf("effect");
    if (c.lastAccepted) {
        ASSERT_EQ(effects.size(), 2u) << ::testing::PrintToString(effects);
        EXPECT_EQ(effects[0], "stopall");
        EXPECT_TRUE(startsWith(effects[1], "play btn_click.ogg ")) << effects[1];
    } else {
        EXPECT_EQ(effects, Lines{});
    }
    EXPECT_EQ(app.platform().javaHost().calls(), c.host);
    EXPECT_EQ(screen()->isRecording(), c.recording);
    EXPECT_EQ(screen()->isPlaying(), c.playing);
    EXPECT_FALSE(screen()->isRecording() && screen()->isPlaying());

    // The pulse: 1.2 after one second, 1.0 after two; a stopped button rests at 1.0.
    app.seconds(1);
    for (int tag : {R, P}) {
        float expected = tag == c.pulsing ? 1.2f : 1.0f;
        EXPECT_NEAR(child(tag)->scaleX(), expected, 0.03f) << tag;
        EXPECT_NEAR(child(tag)->scaleY(), expected, 0.03f) << tag;
    }
    app.seconds(1);
    EXPECT_NEAR(child(R)->scaleX(), 1.0f, 0.03f);
    EXPECT_NEAR(child(P)->scaleX(), 1.0f, 0.03f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingVoice,
    ::testing::Values(
        VoiceCase{"Record", {R}, {"setVideo record"}, true, false, R, true},
        VoiceCase{"RecordAndStop",
                  {R, R},
                  {"setVideo record", "setVideo stopRecord"},
                  false,
                  false,
                  0,
                  true},
        VoiceCase{"PlayWhileRecordingIgnored", {R, P}, {"setVideo record"}, true, false, R, false},
        VoiceCase{"Play", {P}, {"setVideo play"}, false, true, P, true},
        VoiceCase{
            "PlayAndStop", {P, P}, {"setVideo play", "setVideo stopPlay"}, false, false, 0, true},
        VoiceCase{"RecordWhilePlayingIgnored", {P, R}, {"setVideo play"}, false, true, P, false},
        VoiceCase{"RecordAfterPlaying",
                  {P, P, R},
                  {"setVideo play", "setVideo stopPlay", "setVideo record"},
                  true,
                  false,
                  R,
                  true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadingScreen, WhileBusyArrowsAndBackShowTheMessageAndNothingElse) {
    launch();
    for (int voice : {R, P}) {
        open(8);
        tapChild(voice);
        app.clearTrace();
        tapChild(JingDu::kNextTag);
        tapChild(JingDu::kPreviousTag);
        tapBack();
        app.seconds(1);
        const std::string busy = "温馨提示～ | 亲,请关闭播放或者录音哈";
        EXPECT_EQ(app.traceOf("messagebox"), (Lines{busy, busy, busy})) << voice;
        EXPECT_EQ(app.traceOf("effect"), Lines{}) << voice;
        EXPECT_EQ(app.traceOf("transition"), Lines{}) << voice;
        EXPECT_EQ(screen()->passageIndex(), 8);
        // Stopped again, the back button leaves.
        tapChild(voice);
        app.clearTrace();
        tapBack();
        EXPECT_EQ(app.traceOf("transition"), Lines{"fade 0.75 TongDu"}) << voice;
        EXPECT_TRUE(app.runUntilScene("TongDu"));
    }
}

// Two fingers in one frame: one lifts from the back button, the other lands on a voice
// button or an arrow. Played as a script through the driver, at two sizes: whichever the
// frame delivers first wins, and the screen never fades out with something it started.
struct SameFrameCase {
    const char* name;
    bool backFirst;
    const char* voice;  // the host command the other finger's button starts; null: the next arrow
    float x, y;         // the other finger, in 1024x768 view pixels
    int width, height;
};

class ReadingSameFrame : public ::testing::TestWithParam<SameFrameCase> {};

TEST_P(ReadingSameFrame, BackAndAVoiceButtonOrArrowInOneFrame) {
    const SameFrameCase& c = GetParam();
    // Script points are written for 1024x768 and scaled, as the screens scale their layout.
    const float sx = float(c.width) / 1024, sy = float(c.height) / 768;
    auto at = [&](float x, float y) {
        std::ostringstream s;
        s << x * sx << " " << y * sy;
        return s.str();
    };
    const std::string other = at(c.x, c.y);
    const std::string back = at(50, 50);
    std::string script = "wait 3\ntap " + at(512, 377) + "\nwait 1\ntap " + at(522, 285) +
                         "\nwait 1.5\ndown " + back + " 0\nwait 0.1\n";
    if (c.backFirst)
        script += "up " + back + " 0\ndown " + other + " 1\n";
    else
        script += "down " + other + " 1\nup " + back + " 0\n";
    script += "wait 0.1\nup " + other + " 1\nwait 1\n";
    testsupport::TempDir dir{"primer-same-frame"};
    std::ofstream(dir.path("s.txt")) << script;
    std::ostringstream out, err;
    ASSERT_EQ(driver::Driver(out, err).run(
                  {"--headless", "--size", std::to_string(c.width) + "x" + std::to_string(c.height),
                   "--assets", PRIMER_TEST_ASSETS, "--settings", dir.path("settings"), "--script",
                   dir.path("s.txt")}),
              0)
        << err.str();
    // What happened after the reading screen came up.
    const std::string trace = out.str();
    const std::size_t opened = trace.find(" scene JingDu\n");
    ASSERT_NE(opened, std::string::npos) << trace;
    const std::string after = trace.substr(opened);
    auto has = [&](const std::string& what) { return after.find(what) != std::string::npos; };
    if (c.backFirst) {
        EXPECT_TRUE(has(" transition fade 0.75 TongDu\n"));
        EXPECT_TRUE(has(" scene TongDu\n"));
        EXPECT_FALSE(has(" host ")) << after;
        EXPECT_FALSE(has(" messagebox ")) << after;
        EXPECT_FALSE(has(" effect play 9.ogg")) << after;
    } else if (c.voice) {
        EXPECT_TRUE(has(std::string(" host setVideo ") + c.voice + "\n")) << after;
        EXPECT_TRUE(has(" messagebox 温馨提示～ | 亲,请关闭播放或者录音哈\n")) << after;
        EXPECT_FALSE(has(" transition ")) << after;
    } else {
        // The arrow first: passage 9, then the back button leaves from there.
        EXPECT_TRUE(has(" effect play 9.ogg")) << after;
        EXPECT_TRUE(has(" transition fade 0.75 TongDu\n")) << after;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingSameFrame,
    ::testing::Values(SameFrameCase{"BackThenRecord", true, "record", 570, 502, 1024, 768},
                      SameFrameCase{"BackThenPlay", true, "play", 450, 502, 800, 480},
                      SameFrameCase{"BackThenRecordSmall", true, "record", 570, 502, 800, 480},
                      SameFrameCase{"BackThenNext", true, nullptr, 934, 384, 1024, 768},
                      SameFrameCase{"RecordThenBack", false, "record", 570, 502, 800, 480},
                      SameFrameCase{"PlayThenBack", false, "play", 450, 502, 1024, 768},
                      SameFrameCase{"NextThenBack", false, nullptr, 934, 384, 800, 480}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadingScreen, TheBackButtonStopsTheRecordingClicksAndFadesToTheReadThrough) {
    launch();
    open(8);
    app.clearTrace();
    tapBack();
    // Then the read-through screen, built for the fade, preloads and sets its own volume.
    EXPECT_EQ(app.traceOf("effect"), (Lines{"stop id=2", "play btn_click.ogg id=3", "volume 1",
                                            "preload 0.ogg", "preload btn_click.ogg", "volume 1"}));
    EXPECT_EQ(app.traceOf("transition"), Lines{"fade 0.75 TongDu"});
    EXPECT_TRUE(app.runUntilScene("TongDu"));
}

// A touch on the text: up to 50 screen pixels of vertical travel replays the recording,
// more scrolled the text; horizontal travel does not count; outside the window nothing.
TEST_F(ReadingScreen, ATapOnTheTextReplaysTheRecording) {
    launch(800, 480);
    struct Case {
        Vec2 from;     // design point
        float dx, dy;  // screen pixels
        bool replays;
    } cases[] = {
        {{300, 500}, 0, 0, true},   {{300, 450}, 0, 50, true},   {{300, 600}, 0, -50, true},
        {{300, 450}, 0, 51, false}, {{300, 600}, 0, -51, false}, {{200, 500}, 400, 0, true},
        {{187, 350}, 0, 0, true},   {{837, 650}, 0, 0, true},    {{180, 500}, 0, 0, false},
        {{500, 700}, 0, 0, false},
    };
    for (const Case& c : cases) {
        open(8);
        Vec2 from = app.design(c.from.x, c.from.y);
        app.down(from);
        app.frames(1);
        app.clearTrace();
        app.up(from + Vec2(c.dx, c.dy));
        bool replayed = contains(app.traceOf("effect"), "stopall");
        EXPECT_EQ(replayed, c.replays)
            << c.from.x << "," << c.from.y << " by " << c.dx << "," << c.dy;
        if (c.replays) {
            EXPECT_TRUE(startsWith(app.traceOf("effect")[2], "play 8.ogg "));
        }
    }
}

TEST_F(ReadingScreen, ADragOnTheTextScrollsItWithinItsEnds) {
    launch();
    open(8);
    const float top = topOffsetY();
    Vec2 at = app.design(500, 400);
    app.down(at);
    app.move(at + Vec2(30, 100));  // up by 100: the text moves up
    EXPECT_TRUE(near(screen()->textScrollView()->contentOffset(), {0, top + 100}));
    app.move(at + Vec2(0, 1000));  // far past the end: held at the bottom of the text
    EXPECT_TRUE(near(screen()->textScrollView()->contentOffset(), {0, 0}));
    app.up(at + Vec2(0, 1000));
    app.move(at);
    app.down(at);
    app.move(at + Vec2(0, -1000));  // and past the top
    EXPECT_TRUE(near(screen()->textScrollView()->contentOffset(), {0, top}));
    app.up(at + Vec2(0, -1000));
}

TEST_F(ReadingScreen, WithoutTheHostMethodTheCallIsSkippedButTheStateChanges) {
    launch(1024, 768, false);
    open(8);
    tapChild(R);
    EXPECT_EQ(app.traceOf("host"), Lines{"skipped setVideo record"});
    EXPECT_TRUE(screen()->isRecording());
    app.seconds(1);
    EXPECT_NEAR(child(R)->scaleX(), 1.2f, 0.03f);
    tapChild(R);
    EXPECT_EQ(app.traceOf("host"),
              (Lines{"skipped setVideo record", "skipped setVideo stopRecord"}));
    EXPECT_FALSE(screen()->isRecording());
    EXPECT_EQ(child(R)->scaleX(), 1.0f);
}

// The host's word that a recording or a playback ended by itself: it lands at the next
// frame, ends only the state it names, as the second tap would but silently, and is traced.
struct VoiceEndCase {
    const char* name;
    int tapped;         // the voice button tapped first, 0: none
    const char* ended;  // what the host says has ended
    bool endsIt;        // the state goes back to Idle
};

class ReadingVoiceEnd : public ReadingScreen, public ::testing::WithParamInterface<VoiceEndCase> {
  protected:
    void SetUp() override { launch(); }
};

TEST_P(ReadingVoiceEnd, EndsOnlyTheStateItNamesWithoutAClickOrACommand) {
    const VoiceEndCase& c = GetParam();
    open(8);
    if (c.tapped) tapChild(c.tapped);
    const bool wasRecording = screen()->isRecording(), wasPlaying = screen()->isPlaying();
    const std::size_t commands = app.platform().javaHost().calls().size();
    app.seconds(0.5);  // the pulse is under way
    app.clearTrace();
    app.engine().javaHost().inbox().post({primer::kVoiceEnded, c.ended});
    EXPECT_EQ(screen()->isRecording(), wasRecording) << "before the next frame";
    EXPECT_EQ(screen()->isPlaying(), wasPlaying);
    app.frames(1);
    EXPECT_EQ(app.traceOf("voice"), Lines{std::string("ended ") + c.ended});
    EXPECT_EQ(app.traceOf("effect"), Lines{});
    EXPECT_EQ(app.platform().javaHost().calls().size(), commands);
    EXPECT_EQ(screen()->isRecording(), wasRecording && !c.endsIt);
    EXPECT_EQ(screen()->isPlaying(), wasPlaying && !c.endsIt);
    app.seconds(0.5);
    if (c.tapped) {
        float expected = c.endsIt ? 1.0f : 1.2f;
        EXPECT_NEAR(child(c.tapped)->scaleX(), expected, 0.03f);
    }
    // Idle again, the arrows and the back button work; still busy, they are refused.
    app.clearTrace();
    tapBack();
    bool idle = !screen()->isRecording() && !screen()->isPlaying();
    EXPECT_EQ(app.traceOf("transition"), idle ? Lines{"fade 0.75 TongDu"} : Lines{});
    EXPECT_EQ(app.traceOf("messagebox").size(), idle ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingVoiceEnd,
    ::testing::Values(VoiceEndCase{"PlaybackEnded", P, "play", true},
                      VoiceEndCase{"RecordingEnded", R, "record", true},
                      VoiceEndCase{"RecordingEndedWhilePlaying", P, "record", false},
                      VoiceEndCase{"PlaybackEndedWhileRecording", R, "play", false},
                      VoiceEndCase{"PlaybackEndedWhileIdle", 0, "play", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReadingScreen, AnUnknownHostCallIsLoggedAndChangesNothing) {
    launch();
    open(8);
    tapChild(P);
    app.clearTrace();
    app.engine().javaHost().inbox().post({primer::kVoiceEnded, "stopPlay"});
    app.engine().javaHost().inbox().post({"somethingElse", "play"});
    app.frames(1);
    EXPECT_EQ(app.traceOf("voice"), Lines{});
    EXPECT_TRUE(screen()->isPlaying());
    Lines logs = app.traceOf("log");
    ASSERT_EQ(logs.size(), 2u) << ::testing::PrintToString(logs);
    EXPECT_EQ(logs[0], "host call voiceEnded(\"stopPlay\") is not one the app knows: ignored");
}

// A script's "ended" through the driver: the playback's end unlocks the back button.
TEST(ReadingScript, EndedPlayInAScriptUnlocksTheScreen) {
    testsupport::TempDir dir{"primer-ended"};
    // The chapter map's first chapter, the play button, the back button at once (refused),
    // then the host's word and the back button again.
    std::ofstream(dir.path("s.txt"))
        << "wait 3\ntap 512 377\nwait 1\ntap 522 285\nwait 1.5\n"
           "tap 450 502\nwait 1\ntap 50 50\nended play\ntap 50 50\nwait 1\n";
    std::ostringstream out, err;
    ASSERT_EQ(
        driver::Driver(out, err).run({"--headless", "--assets", PRIMER_TEST_ASSETS, "--settings",
                                      dir.path("settings"), "--script", dir.path("s.txt")}),
        0)
        << err.str();
    const std::string trace = out.str();
    const std::size_t played = trace.find(" host setVideo play\n");
    ASSERT_NE(played, std::string::npos) << trace;
    const std::string after = trace.substr(played);
    const std::size_t busy = after.find(" messagebox ");
    const std::size_t ended = after.find(" voice ended play\n");
    const std::size_t fade = after.find(" transition fade 0.75 TongDu\n");
    ASSERT_NE(ended, std::string::npos) << after;
    EXPECT_LT(busy, ended) << after;
    EXPECT_LT(ended, fade) << after;
    EXPECT_EQ(after.find(" host setVideo stopPlay"), std::string::npos) << after;
}

TEST_F(ReadingScreen, AButtonHitBoxGrowsWithItsPulse) {
    launch();
    open(8);
    Rect rest = child(P)->boundingBox();
    tapChild(P);
    app.seconds(1);
    // Just outside the resting box, inside the grown one.
    Vec2 edge(rest.maxX() + 1, rest.minY() + rest.size.height / 2);
    app.tap(edge);
    EXPECT_FALSE(screen()->isPlaying());
}

TEST_F(ReadingScreen, TheSceneLayerIsDrawnFromTheRandomSource) {
    launch();
    // Each screen draws r % kSceneLayers + 1; over many openings every scene comes up.
    std::set<std::string> seen;
    for (int i = 0; i < 60; ++i) {
        open(8);
        seen.insert(typeid(*sceneLayer()).name());
    }
    EXPECT_EQ(seen.size(), std::size_t(primer::PrimerNumbers::kSceneLayers));
}

// Stored indices outside the list: the nearest passage opens, with one log line, and the
// arrows work from there.
TEST_F(ReadingScreen, AStoredIndexOutsideThePassagesOpensTheNearest) {
    launch();
    struct Case {
        int stored, opened;
        const char* log;
    } cases[] = {
        {-1, 0, "SELECTINGDEX -1 is not a passage of lrc.plist (0 to 44); opening passage 0"},
        {45, 44, "SELECTINGDEX 45 is not a passage of lrc.plist (0 to 44); opening passage 44"},
        {INT_MAX, 44,
         "SELECTINGDEX 2147483647 is not a passage of lrc.plist (0 to 44); opening passage 44"},
        {INT_MIN, 0,
         "SELECTINGDEX -2147483648 is not a passage of lrc.plist (0 to 44); opening passage 0"},
    };
    for (const Case& c : cases) {
        open(c.stored);
        EXPECT_EQ(screen()->passageIndex(), c.opened);
        EXPECT_TRUE(contains(app.traceOf("log"), c.log)) << c.stored;
        std::string recording = std::to_string(c.opened) + ".ogg";
        EXPECT_TRUE(contains(app.traceOf("effect"), "preload " + recording)) << c.stored;
        EXPECT_EQ(screen()->textLabel()->string(), passages[std::size_t(c.opened)]);
        EXPECT_EQ(child(JingDu::kPreviousTag)->isVisible(), c.opened != 0);
        // The settings keep what they held: the screen never writes the index back.
        EXPECT_EQ(app.engine().settings().getInt("SELECTINGDEX"), c.stored);
        // Towards the inside: the neighbour's recording.
        int toward = c.opened == 0 ? JingDu::kNextTag : JingDu::kPreviousTag;
        int neighbour = c.opened == 0 ? 1 : 43;
        app.clearTrace();
        tapChild(toward);
        EXPECT_EQ(screen()->passageIndex(), neighbour);
        EXPECT_TRUE(contains(app.traceOf("effect"),
                             "play " + std::to_string(neighbour) + ".ogg id=" +
                                 std::to_string(app.audio().activeEffects().rbegin()->first)));
    }
}

// lrc.plist fixtures in a copy of the demo pack.
class DamagedPassages : public ::testing::Test {
  protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::directory_iterator(PRIMER_TEST_ASSETS))
            if (entry.path().filename() != "lrc.plist")
                fs::create_symlink(entry.path(), fs::path(dir.path()) / entry.path().filename());
    }
    void write(const std::string& bytes) {
        std::ofstream(dir.path("lrc.plist"), std::ios::binary) << bytes;
    }
    static std::string strings(int n) {
        std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist><array>";
        for (int i = 0; i < n; ++i) body += "<string>passage " + std::to_string(i) + "</string>";
        return body + "</array></plist>";
    }

    testsupport::TempDir dir{"primer-reading"};
};

TEST_F(DamagedPassages, EachDamageIsLoggedOnceAndTheScreenWorksWithWhatItGot) {
    struct Case {
        const char* name;
        std::string bytes;  // empty: no file
        int count;
        const char* log;
        int opened;  // from SELECTINGDEX 8
    } cases[] = {
        {"missing", "", 0, "lrc.plist: missing or unreadable; 0 passages", 0},
        {"not XML", "这不是 XML", 0, "lrc.plist: not XML: ", 0},
        {"truncated", strings(45).substr(0, 300), 0, "lrc.plist: not XML: ", 0},
        {"dict root", "<plist><dict><key>a</key><string>b</string></dict></plist>", 0,
         "lrc.plist: the root value is <dict>, not <array>; 0 passages", 0},
        {"integer", "<plist><array><string>a</string><integer>1</integer></array></plist>", 2,
         "lrc.plist: element 1 is <integer>, not <string>; 2 passages", 1},
        {"short", strings(5), 5, "lrc.plist: 5 passages, not 45", 4},
        {"empty array", "<plist><array/></plist>", 0, "lrc.plist: 0 passages, not 45", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir.path("lrc.plist"));
        if (!std::string(c.bytes).empty()) write(c.bytes);
        AppFixture app(dir.path());
        app.launch(1024, 768);
        app.engine().settings().setInt("SELECTINGDEX", 8);
        app.clearTrace();
        app.show(JingDu::scene(app.engine()));
        auto* screen = app.screenAs<JingDu>();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->passageCount(), c.count);
        EXPECT_EQ(screen->passageIndex(), c.opened);
        Lines logs = app.traceOf("log");
        auto named = std::count_if(logs.begin(), logs.end(), [&](const std::string& l) {
            return startsWith(l, "lrc.plist: ");
        });
        EXPECT_EQ(named, 1) << ::testing::PrintToString(logs);
        EXPECT_TRUE(std::any_of(logs.begin(), logs.end(), [&](const std::string& l) {
            return startsWith(l, c.log);
        })) << ::testing::PrintToString(logs);

        // The scene, the voice buttons and both arrows still work, and the screen leaves.
        EXPECT_NE(screen->getChildByTag(JingDu::kSceneLayerTag), nullptr);
        for (int tag : {JingDu::kNextTag, JingDu::kPreviousTag, JingDu::kNextTag})
            app.tap(centreOf(*screen->getChildByTag(tag)));
        EXPECT_GE(screen->passageIndex(), 0);
        EXPECT_LT(screen->passageIndex(), std::max(c.count, 1));
        app.tap(centreOf(*screen->getChildByTag(R)));
        app.tap(centreOf(*screen->getChildByTag(R)));
        EXPECT_FALSE(screen->isRecording());
        for (const auto& child : screen->children())
            if (auto* menu = dynamic_cast<Menu*>(child.get()))
                app.tap(centreOf(*menu->children().front()));
        EXPECT_TRUE(app.runUntilScene("TongDu"));
    }
}

// A passage with bytes that are not UTF-8: the label keeps them as the file has them, and
// the trace, which is UTF-8, shows each as U+FFFD, the valid text around it unchanged.
TEST_F(DamagedPassages, MalformedBytesOfAPassageReachTheTraceAsReplacementCharacters) {
    std::string body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist><array>";
    for (int i = 0; i < 45; ++i)
        body += i == 8 ? "<string>云对\xFF雨\xE4\xB8</string>" : "<string>x</string>";
    write(body + "</array></plist>");
    AppFixture app(dir.path());
    app.launch(1024, 768);
    app.engine().settings().setInt("SELECTINGDEX", 8);
    app.show(JingDu::scene(app.engine()));
    EXPECT_EQ(app.screenAs<JingDu>()->textLabel()->string(), "云对\xFF雨\xE4\xB8");
    app.clearTrace();
    app.engine().trace().event("probe", driver::Probe::details(app.engine().director(), {3, 1}));
    Lines probes = app.traceOf("probe");
    ASSERT_EQ(probes.size(), 1u);
    const std::string shown = "云对\xEF\xBF\xBD雨\xEF\xBF\xBD\xEF\xBF\xBD";
    EXPECT_NE(probes[0].find("image=" + shown + " "), std::string::npos) << probes[0];
    EXPECT_TRUE(probes[0].ends_with(" text=" + shown)) << probes[0];
}

}  // namespace
