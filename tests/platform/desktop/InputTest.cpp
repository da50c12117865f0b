// SDL events into the engine: mouse and fingers as touches, the back key, minimise and
// restore, closing the window, and the message dialog that takes the touches while up.
#if PRIMER_HAVE_DESKTOP

#include <gtest/gtest.h>

#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "tests/platform/desktop/DesktopTestKit.h"
#include "tests/platform/desktop/InputEvents.h"

using namespace desktoptest;

namespace {

class Lifecycle : public engine::Application {
  public:
    bool applicationDidFinishLaunching() override { return true; }
    void applicationDidEnterBackground() override { ++background; }
    void applicationWillEnterForeground() override { ++foreground; }
    int background = 0, foreground = 0;
};

SDL_Event window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

class Input : public ::testing::Test {
  protected:
    void SetUp() override {
        writeImage(dir.path("white.png"), 64, 64, kWhite);
        platform = offscreen(dir.path(), 1024, 768, &trace);
        ASSERT_TRUE(platform);
        auto& engine = platform->engine();
        scene = engine::Scene::create(engine, "Test");
        layer = engine::makeRef<RecordingLayer>(engine);
        layer->init();
        layer->setTouchEnabled(true);
        layer->setKeypadEnabled(true);
        layer->setWheelEnabled(true);
        scene->addChild(layer);
        engine.director().runWithScene(scene);
        platform->advance(1.0f / 60);
        platform->setApplication(&app);
    }
    void TearDown() override {
        layer.reset();
        scene.reset();
        platform.reset();
    }
    void send(const SDL_Event& e) { platform->events().handle(e); }
    void tap(int x, int y) {
        send(mouse(SDL_MOUSEBUTTONDOWN, x, y));
        send(mouse(SDL_MOUSEBUTTONUP, x, y));
    }

    TempDir dir;
    RecordingTrace trace;
    Lifecycle app;
    std::unique_ptr<desktop::DesktopPlatform> platform;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<RecordingLayer> layer;
};

TEST_F(Input, TheLeftMouseButtonIsTouchZero) {
    send(mouse(SDL_MOUSEMOTION, 50, 50));  // no button held: nothing
    send(mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    send(mouse(SDL_MOUSEMOTION, 150, 210));
    send(mouse(SDL_MOUSEBUTTONUP, 160, 220));
    SDL_Event right = mouse(SDL_MOUSEBUTTONDOWN, 1, 1);
    right.button.button = SDL_BUTTON_RIGHT;
    send(right);
    // View pixels (top left origin) arrive as GL points (bottom left).
    EXPECT_EQ(layer->events,
              (std::vector<std::string>{"began 0 100,568", "moved 0 150,558", "ended 0 160,548"}));
}

TEST_F(Input, FingersAreSeveralTouchesAtOnceAndTheirMouseCopiesAreDropped) {
    send(finger(SDL_FINGERDOWN, 71, 0.25f, 0.5f));
    send(mouse(SDL_MOUSEBUTTONDOWN, 256, 384, SDL_TOUCH_MOUSEID));
    send(finger(SDL_FINGERDOWN, 72, 0.75f, 0.5f));
    EXPECT_EQ(platform->events().activeTouches(), 2u);
    send(finger(SDL_FINGERMOTION, 72, 0.75f, 0.25f));
    send(finger(SDL_FINGERUP, 71, 0.25f, 0.5f));
    send(mouse(SDL_MOUSEBUTTONUP, 256, 384, SDL_TOUCH_MOUSEID));
    send(finger(SDL_FINGERDOWN, 73, 0.5f, 0.0f));  // takes the freed id 1
    send(finger(SDL_FINGERUP, 99, 0.5f, 0.5f));    // never went down: ignored
    EXPECT_EQ(layer->events,
              (std::vector<std::string>{"began 1 256,384", "began 2 768,384", "moved 2 768,576",
                                        "ended 1 256,384", "began 1 512,768"}));
}

// The wheel turns where the mouse last was, by SDL's precise (touchpad) amounts, the right
// way round where the system reports it flipped; a touch's copy and a turn while the dialog
// is up do not reach the scene.
TEST_F(Input, TheWheelTurnsWhereThePointerIs) {
    send(mouse(SDL_MOUSEMOTION, 100, 200));
    send(wheel(0, -1));
    send(wheel(0.5f, 1, true));
    send(wheel(0, 1, false, SDL_TOUCH_MOUSEID));
    platform->engine().messageBox().show("x", "y");
    send(wheel(0, 2));
    EXPECT_EQ(layer->events,
              (std::vector<std::string>{"wheel 100,568 0,-1", "wheel 100,568 -0.5,-1"}));
}

TEST_F(Input, EscapeAndBackspaceAreTheBackKey) {
    send(keyDown(SDLK_ESCAPE));
    send(keyDown(SDLK_BACKSPACE));
    send(keyDown(SDLK_BACKSPACE, true));  // held down: once
    send(keyDown(SDLK_a));
    EXPECT_EQ(layer->backs, 2);
}

TEST_F(Input, MinimiseAndRestoreAreBackgroundAndForeground) {
    send(window(SDL_WINDOWEVENT_RESTORED));  // not hidden yet: nothing
    send(window(SDL_WINDOWEVENT_MINIMIZED));
    send(window(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(platform->events().inBackground());
    send(window(SDL_WINDOWEVENT_RESTORED));
    EXPECT_EQ(app.background, 1);
    EXPECT_EQ(app.foreground, 1);
    EXPECT_FALSE(platform->events().inBackground());
}

TEST_F(Input, ClosingTheWindowEndsTheLoop) {
    EXPECT_TRUE(platform->frame());
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(platform->frame());
    EXPECT_TRUE(platform->events().quitRequested());
}

TEST_F(Input, TheDialogTakesTheTouchesUntilItsButtonIsTapped) {
    send(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));  // a touch is down as the dialog opens
    platform->engine().messageBox().show("亲,请关闭播放或者录音哈", "温馨提示～");
    EXPECT_EQ(trace.count("messagebox 温馨提示～ | 亲,请关闭播放或者录音哈"), 1);
    ASSERT_TRUE(platform->dialog().isOpen());
    send(mouse(SDL_MOUSEBUTTONUP, 10, 10));
    tap(20, 20);
    send(keyDown(SDLK_BACKSPACE, true));
    // The touch that was down is cancelled for the scene; the rest never reaches it.
    EXPECT_EQ(layer->events, (std::vector<std::string>{"began 0 10,758", "cancelled 0 10,758"}));

    auto l = desktop::MessageDialog::layout({1024, 768});
    int bx = int(l.button.minX() + l.button.size.width / 2);
    int by = int(l.button.minY() + l.button.size.height / 2);
    // A press that starts off the button and ends on it does not count.
    send(mouse(SDL_MOUSEBUTTONDOWN, 20, 20));
    send(mouse(SDL_MOUSEBUTTONUP, bx, by));
    EXPECT_TRUE(platform->dialog().isOpen());
    tap(bx, by);
    EXPECT_FALSE(platform->dialog().isOpen());
    tap(30, 30);
    EXPECT_EQ(layer->events.back(), "ended 0 30,738");
    EXPECT_EQ(layer->backs, 0);
}

// The finger or mouse that asked for the message goes down where the dialog's button then
// comes up; its lifting closes nothing, a new tap on the button does.
TEST_F(Input, TheTouchThatOpensTheDialogDoesNotCloseIt) {
    auto l = desktop::MessageDialog::layout({1024, 768});
    const float bx = l.button.minX() + l.button.size.width / 2;
    const float by = l.button.minY() + l.button.size.height / 2;
    struct Press {
        const char* name;
        SDL_Event down, up;
    };
    for (const Press& p : {Press{"mouse", mouse(SDL_MOUSEBUTTONDOWN, int(bx), int(by)),
                                 mouse(SDL_MOUSEBUTTONUP, int(bx), int(by))},
                           Press{"finger", finger(SDL_FINGERDOWN, 3, bx / 1024, by / 768),
                                 finger(SDL_FINGERUP, 3, bx / 1024, by / 768)}}) {
        SCOPED_TRACE(p.name);
        send(p.down);
        platform->engine().messageBox().show("还没有录音哦", "温馨提示～");
        send(p.up);
        EXPECT_TRUE(platform->dialog().isOpen());
        tap(int(bx), int(by));
        EXPECT_FALSE(platform->dialog().isOpen());
    }
}

TEST_F(Input, MessagesWaitTheirTurnAndKeysCloseThem) {
    auto& box = platform->engine().messageBox();
    box.show("first", "A");
    box.show("second", "B");
    EXPECT_EQ(platform->dialog().text(), "first");
    send(keyDown(SDLK_ESCAPE));
    EXPECT_EQ(platform->dialog().text(), "second");
    send(keyDown(SDLK_RETURN));
    EXPECT_FALSE(platform->dialog().isOpen());
    EXPECT_EQ(layer->backs, 0);  // the keys went to the dialog, not the scene
}

TEST_F(Input, TheDialogIsDrawnOverTheDimmedScene) {
    auto bg = engine::Sprite::create(platform->engine(), "white.png");
    bg->setAnchorPoint({0, 0});
    bg->setScale(16, 12);
    scene->addChild(bg, -1);
    platform->engine().messageBox().show("亲,请关闭播放或者录音哈", "温馨提示～");
    SDL_Surface* f = drawAndCapture(*platform);
    auto l = desktop::MessageDialog::layout({1024, 768});
    EXPECT_TRUE(near(pixel(f, 5, 5), {115, 115, 115}, 2)) << pixel(f, 5, 5);
    EXPECT_EQ(pixel(f, int(l.panel.minX()) + 3, int(l.panel.minY()) + 3), (Rgb{252, 246, 230}));
    EXPECT_EQ(pixel(f, int(l.button.minX()) + 2, int(l.button.minY()) + 2), (Rgb{86, 160, 86}));
    // The title and the text have ink: their fonts were found.
    auto inked = [&](engine::Rect r) {
        int n = 0;
        for (int y = int(r.minY()); y < int(r.maxY()); ++y)
            for (int x = int(r.minX()); x < int(r.maxX()); ++x)
                n += pixel(f, x, y) != Rgb{252, 246, 230};
        return n;
    };
    EXPECT_GT(inked(l.title), 100);
    EXPECT_GT(inked(l.text), 100);
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
