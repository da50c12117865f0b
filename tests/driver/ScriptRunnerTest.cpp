/*
 * Plays short text scripts through the parser and the runner on a headless target, then compares
 * what the engine did with exact expectations. The fixture starts a scene and runs one frame, so
 * the first script begins at frame 1, and each further script carries on from the frame where the
 * last one stopped. Recorders collect touches, lifecycle calls and back-key presses; probe, log
 * and scene lines are read from the trace, which is cleared first where its whole content is
 * compared.
 */
#include <gtest/gtest.h>

#include "driver/HeadlessTarget.h"
#include "driver/ScriptRunner.h"
#include "engine/core/Layer.h"

using namespace driver;

namespace {

// Records every touch the dispatcher hands out, with the frame it came in.
struct TouchRecorder : engine::TargetedTouchDelegate {
    explicit TouchRecorder(headless::HeadlessPlatform& p) : platform(p) {}
    // The comma operator records the touch first and then yields true as the return value, since
    // note itself returns nothing.
    bool touchBegan(engine::Touch& t) override { return note("began", t), true; }
    void touchMoved(engine::Touch& t) override { note("moved", t); }
    void touchEnded(engine::Touch& t) override { note("ended", t); }
    void touchCancelled(engine::Touch& t) override { note("cancelled", t); }
    void note(const char* phase, const engine::Touch& t) {
        char buf[96];
        // %g drops trailing zeros, so a coordinate of 10.0f is recorded as "10", the form the
        // expected strings use. Text beyond 95 characters would be cut.
        std::snprintf(buf, sizeof buf, "%llu %s %d (%g,%g)",
                      (unsigned long long)platform.trace().frame(), phase, t.id, t.viewLocation.x,
                      t.viewLocation.y);
        events.push_back(buf);
    }
    headless::HeadlessPlatform& platform;
    std::vector<std::string> events;
};

struct LifecycleRecorder : engine::Application {
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { calls.push_back("background"); }
    void applicationWillEnterForeground() override { calls.push_back("foreground"); }
    std::vector<std::string> calls;
};

struct BackKeyRecorder : engine::KeypadDelegate {
    void keyBackClicked() override { ++presses; }
    int presses = 0;
};

class PictureNode : public engine::Node {
  public:
    std::string describe() const override { return "x.png"; }
};

class ScriptRunnerTest : public ::testing::Test {
  protected:
    ScriptRunnerTest() : target(headless::HeadlessOptions{}), runner(target, app) {
        auto& d = target.engine().director();
        d.setFrameSize({400, 300});
        scene = engine::Scene::create(target.engine(), "T");
        d.runWithScene(scene);
        // Moves the frame counter to 1 before any script plays. The expected touch frames and the
        // 0.016 stamps (one sixtieth of a second, cut to milliseconds) count from here.
        target.frame();
        d.touchDispatcher().addTargeted(&touches, engine::Node::create(), 0, true);
    }

    void play(const char* text) {
        Script s;
        std::string error;
        // ASSERT_TRUE leaves only this helper: after a parse error the script is not run, but the
        // calling test goes on to its own checks.
        ASSERT_TRUE(ScriptParser::parse(text, "t", s, error)) << error;
        runner.run(s);
    }
    std::uint64_t frame() { return target.platform().trace().frame(); }
    headless::TraceWriter& trace() { return target.platform().trace(); }

    // Members are built in the order of declaration: target and app must come before runner, which
    // is constructed from both, and target before touches, which takes its platform.
    HeadlessTarget target;
    LifecycleRecorder app;
    ScriptRunner runner;
    engine::RefPtr<engine::Scene> scene;
    TouchRecorder touches{target.platform()};
};

}  // namespace

TEST_F(ScriptRunnerTest, WaitRoundsToWholeFrames) {
    // The wait is rounded to the nearest sixtieth: 0.008 s is 0.48 frames and gives 0, 0.009 s is
    // 0.54 and gives 1, 0.02 s is 1.2 and also gives 1.
    const std::pair<const char*, std::uint64_t> cases[] = {
        {"wait 0", 0},    {"wait 0.008", 0}, {"wait 0.009", 1},
        {"wait 0.02", 1}, {"wait 0.5", 30},  {"wait 2.5", 150},
    };
    for (auto [line, frames] : cases) {
        // One runner serves all the cases and its frame counter keeps counting, so only the
        // difference is compared.
        std::uint64_t before = frame();
        play(line);
        EXPECT_EQ(frame() - before, frames) << line;
    }
}

TEST_F(ScriptRunnerTest, TapIsDownOneFrameUpAtTheSamePoint) {
    // The tap goes down in frame 1 and up in frame 2; the wait adds 6 frames. The other commands
    // take no frame, so they all land in frame 8. Their third number is the touch id, while tap
    // uses id 0.
    play("tap 10 20\nwait 0.1\ndown 5 6 2\nmove 7 8 2\nup 9 10 2\ndown 1 1 4\ncancel 2 2 4");
    EXPECT_EQ(touches.events,
              (std::vector<std::string>{"1 began 0 (10,20)", "2 ended 0 (10,20)", "8 began 2 (5,6)",
                                        "8 moved 2 (7,8)", "8 ended 2 (9,10)", "8 began 4 (1,1)",
                                        "8 cancelled 4 (2,2)"}));
}

TEST_F(ScriptRunnerTest, DragMovesEveryFrameAlongTheLineAndLiftsAtTheEnd) {
    // Each frame covers a third of the way, (10,20). The lift shares frame 4 with the last move
    // and repeats its point.
    play("drag 0 0 30 60 0.05");  // 3 frames
    EXPECT_EQ(touches.events,
              (std::vector<std::string>{"1 began 0 (0,0)", "2 moved 0 (10,20)", "3 moved 0 (20,40)",
                                        "4 moved 0 (30,60)", "4 ended 0 (30,60)"}));
    touches.events.clear();
    play("drag 5 5 8 8 0");  // a zero-length drag still takes one frame
    EXPECT_EQ(touches.events,
              (std::vector<std::string>{"4 began 0 (5,5)", "5 moved 0 (8,8)", "5 ended 0 (8,8)"}));
}

TEST_F(ScriptRunnerTest, KeyAndLifecycleCommandsReachTheirHandlers) {
    BackKeyRecorder back;
    target.engine().director().keypadDispatcher().add(&back, engine::Node::create());
    // The second key press shows that the back key still arrives after a trip to the background.
    play("key back\napp background\napp foreground\nkey back");
    EXPECT_EQ(back.presses, 2);
    EXPECT_EQ(app.calls, (std::vector<std::string>{"background", "foreground"}));
}

TEST_F(ScriptRunnerTest, ProbeDescribesTheNodeAtATagPathBelowTheScreenLayer) {
    auto layer = engine::Node::create();
    auto parent = engine::Node::create();
    auto node = engine::makeRef<PictureNode>();
    node->setContentSize({100, 40});
    node->setAnchorPoint({0.5f, 0.5f});
    node->setPosition(10.5f, 20);
    node->setScale(2, 0.5f);
    node->setOpacity(128);
    node->setVisible(false);
    parent->addChild(node, 0, 3);
    // Tag 4 sits on the parent, not on the layer: the layer is added to the scene without a tag,
    // and probe paths start among its children. So 4/3 finds the picture, while 3 alone is
    // missing, as the search does not go deeper by itself.
    layer->addChild(parent, 0, 4);
    scene->addChild(layer);
    // Drops the lines but not the clock, which still reads 0.016 in the lines below.
    trace().clear();
    play("probe 4/3\nprobe 4\nprobe 4/9\nprobe 3");
    EXPECT_EQ(trace().lines(), (std::vector<std::string>{
                                   "0.016 probe 4/3 image=x.png pos=(10.5,20) scale=(2,0.5) rot=0 "
                                   "visible=0 opacity=128 box=(-89.5,10,200,20)",
                                   "0.016 probe 4 image= pos=(0,0) scale=(1,1) rot=0 visible=1 "
                                   "opacity=255 box=(0,0,0,0)",
                                   "0.016 probe 4/9 missing", "0.016 probe 3 missing"}));
}

TEST_F(ScriptRunnerTest, ProbeOfAnEmptySceneIsMissing) {
    trace().clear();
    play("probe 4");
    EXPECT_EQ(trace().lines(), (std::vector<std::string>{"0.016 probe 4 missing"}));
}

TEST_F(ScriptRunnerTest, HeadlessScreenshotLogsAndGoesOn) {
    trace().clear();
    // The screenshot takes no frame; the wait takes one, which puts the probe at 0.033, two
    // sixtieths.
    play("screenshot a.png\nwait 0.02\nprobe 1");
    EXPECT_EQ(trace().lines(),
              (std::vector<std::string>{"0.016 log screenshot needs the desktop backend",
                                        "0.033 probe 1 missing"}));
}

TEST_F(ScriptRunnerTest, SceneCommandShowsThatSceneLayerAloneWithoutAFade) {
    // The single frame of the wait is enough for the new scene to be the running one, which leaves
    // no time for a fade.
    play("scene 3\nwait 0.02");
    auto& d = target.engine().director();
    ASSERT_NE(d.runningScene(), nullptr);
    EXPECT_EQ(d.runningScene()->name(), "SampleLayer3");
    EXPECT_TRUE(std::find(trace().lines().begin(), trace().lines().end(),
                          "0.033 scene SampleLayer3") != trace().lines().end());
}
