// One real window: an X server of its own (Xvfb), SDL's x11 driver, the renderer SDL picks.
#if PRIMER_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "driver/DesktopTarget.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "platform/desktop/WindowFit.h"
#include "tests/platform/desktop/DesktopTestKit.h"
#include "tests/platform/desktop/InputEvents.h"
#include "tests/platform/desktop/ScreenPixels.h"
#include "tests/platform/desktop/VirtualDisplay.h"

using namespace desktoptest;

namespace {

// A window on the X server at DISPLAY, with the renderer the app would choose.
desktop::DesktopOptions x11Options(engine::Size size, const std::string& title,
                                   const std::string& assetDir) {
    desktop::DesktopOptions o;
    o.size = size;
    o.title = title;
    o.assetDir = assetDir;
    o.videoDriver = "x11";
    o.audioDriver = "dummy";
#ifdef __SANITIZE_ADDRESS__
    // Mesa's GL driver leaks a little and is unloaded before the leak check can name it.
    o.softwareRenderer = true;
#endif
    return o;
}

TEST(Window, OpensATitledResizableWindowOnAnXServerAndDrawsIntoIt) {
    VirtualDisplay x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    ScopedEnv display("DISPLAY", x.display());
    TempDir dir;
    writeImage(dir.path("quad.png"), 80, 40, {}, true);

    desktop::DesktopOptions o = x11Options({800, 480}, "Rhyme Primer", dir.path());
    std::string error;
    auto p = desktop::DesktopPlatform::create(o, error);
    ASSERT_TRUE(p) << error;
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    EXPECT_STREQ(SDL_GetWindowTitle(p->window()), "Rhyme Primer");
    int w = 0, h = 0;
    SDL_GetWindowSize(p->window(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 480);
    EXPECT_TRUE(SDL_GetWindowFlags(p->window()) & SDL_WINDOW_RESIZABLE);

    auto& engine = p->engine();
    engine.director().setFrameSize(p->surfaceSize());
    auto scene = engine::Scene::create(engine, "Test");
    auto s = engine::Sprite::create(engine, "quad.png");
    s->setAnchorPoint({0, 1});
    s->setPosition(100, 480 - 100);
    scene->addChild(s);
    engine.director().runWithScene(scene);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(p->frame());
    SDL_Surface* f = drawAndCapture(*p);
    ASSERT_NE(f, nullptr) << p->rendererName();
    // Whatever renderer SDL chose, the quarters are where the scene put them.
    EXPECT_TRUE(near(pixel(f, 105, 105), kRed, 8)) << pixel(f, 105, 105);
    EXPECT_TRUE(near(pixel(f, 175, 135), kYellow, 8)) << pixel(f, 175, 135);
    EXPECT_TRUE(near(pixel(f, 95, 105), kBlack, 8)) << pixel(f, 95, 105);
    std::string why;
    EXPECT_TRUE(p->screenshot(dir.path("window.png"), why)) << why;
    scene.reset();
    s.reset();
}

// A window on a 1366x768 screen run by a window manager, as on a small laptop.
class ManagedWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (x.display().empty()) GTEST_SKIP() << "Xvfb is not available";
        if (!x.managed()) GTEST_SKIP() << "no window manager to test with: " << x.whyUnmanaged();
        writeImage(dir.path("white.png"), 400, 300, kWhite);
    }
    void TearDown() override {
        layer.reset();
        scene.reset();
        p.reset();
    }

    void open(desktop::DesktopOptions o) {
        o.title = "test";
        o.assetDir = dir.path();
        o.videoDriver = "x11";
        o.audioDriver = "dummy";
        // What is tested here is the window, not the renderer; software reads back plainly.
        o.softwareRenderer = true;
        std::string error;
        p = desktop::DesktopPlatform::create(o, error);
        ASSERT_TRUE(p) << error;
        auto& engine = p->engine();
        engine.director().setFrameSize(p->surfaceSize());
        scene = engine::Scene::create(engine, "Test");
        layer = engine::makeRef<RecordingLayer>(engine);
        layer->init();
        layer->setTouchEnabled(true);
        scene->addChild(layer);
        auto white = engine::Sprite::create(engine, "white.png");
        white->setAnchorPoint({0, 0});
        layer->addChild(white);
        engine.director().runWithScene(scene);
        settle();
    }

    // Handles events and draws until the window manager has done what was asked of it.
    template <typename Done>
    bool waitFor(Done done) {
        for (int i = 0; i < 150; ++i) {
            p->frame();
            if (done()) return true;
            SDL_Delay(20);
        }
        return false;
    }
    void settle() {
        for (int i = 0; i < 10; ++i) p->frame(), SDL_Delay(10);
    }
    SDL_Point size() const {
        SDL_Point s;
        SDL_GetWindowSize(p->window(), &s.x, &s.y);
        return s;
    }
    bool sizeIs(int w, int h) const { return size().x == w && size().y == h; }

    VirtualDisplay x{true, "1366x768x24"};
    ScopedEnv display{"DISPLAY", x.display()};
    TempDir dir;
    std::unique_ptr<desktop::DesktopPlatform> p;
    engine::RefPtr<engine::Scene> scene;
    engine::RefPtr<RecordingLayer> layer;
};

TEST_F(ManagedWindow, AResizedWindowShowsTheSurfaceScaledWithBarsAndMapsTouchesBack) {
    desktop::DesktopOptions o;
    o.size = {400, 300};
    open(o);
    SDL_SetWindowSize(p->window(), 1000, 500);
    ASSERT_TRUE(waitFor([&] { return sizeIs(1000, 500); })) << size().x << "x" << size().y;
    settle();
    // The surface, scaled by 500/300, is 667 wide in the middle: bars of 167 each side.
    SDL_Surface* shown = SDL_GetWindowSurface(p->window());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(pixel(shown, 20, 250), kBlack);
    EXPECT_EQ(pixel(shown, 980, 250), kBlack);
    EXPECT_EQ(pixel(shown, 175, 5), kWhite);
    EXPECT_EQ(pixel(shown, 825, 495), kWhite);

    // Through SDL's queue, as the window's own events come; the first press is on a bar,
    // where nothing of the app is. Touches arrive as GL points: y up from 300.
    for (SDL_Event e : {mouse(SDL_MOUSEBUTTONDOWN, 50, 250), mouse(SDL_MOUSEBUTTONUP, 50, 250),
                        mouse(SDL_MOUSEBUTTONDOWN, 501, 250), mouse(SDL_MOUSEBUTTONUP, 501, 250)}) {
        e.button.windowID = SDL_GetWindowID(p->window());
        SDL_PushEvent(&e);
    }
    SDL_Event f = finger(SDL_FINGERDOWN, 7, 0.666f, 0.25f);
    f.tfinger.windowID = SDL_GetWindowID(p->window());
    SDL_PushEvent(&f);
    p->frame();
    EXPECT_EQ(layer->events,
              (std::vector<std::string>{"began 0 200,150", "ended 0 200,150", "began 1 299,225"}));

    // A screenshot has the surface's pixels, not the window's.
    std::string why;
    ASSERT_TRUE(p->screenshot(dir.path("scaled.png"), why)) << why;
    SDL_Surface* shot = IMG_Load(dir.path("scaled.png").c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 400);
    EXPECT_EQ(shot->h, 300);
    EXPECT_EQ(pixel(shot, 0, 0), kWhite);
    EXPECT_EQ(pixel(shot, 399, 299), kWhite);
    SDL_FreeSurface(shot);
}

// A scaled window whose frames are presented in parts sends the X server only the rectangles
// that changed: what the screen shows is still, pixel for pixel, what the window holds.
TEST_F(ManagedWindow, AScaledWindowPresentedInPartsShowsOnTheScreenWhatItHolds) {
    desktop::DesktopOptions o;
    o.size = {400, 300};
    open(o);
    writeImage(dir.path("mark.png"), 24, 16, {}, true);
    auto mark = engine::Sprite::create(p->engine(), "mark.png");
    mark->setAnchorPoint({0, 0});
    layer->addChild(mark);
    SDL_SetWindowSize(p->window(), 1000, 500);
    ASSERT_TRUE(waitFor([&] { return sizeIs(1000, 500); })) << size().x << "x" << size().y;
    settle();
    int inParts = 0;
    for (int i = 0; i < 12; ++i) {
        mark->setPosition(float(30 + 23 * i), float(40 + 17 * i));
        p->frame();
        inParts += p->renderer().counts().presented > 0;
    }
    EXPECT_GE(inParts, 10) << "frames presented in parts";

    int w = 0, h = 0;
    std::vector<std::uint32_t> onScreen;
    std::string why;
    ASSERT_TRUE(screenPixels(p->window(), w, h, onScreen, why)) << why;
    SDL_Surface* held = SDL_GetWindowSurface(p->window());
    ASSERT_NE(held, nullptr);
    ASSERT_EQ(w, held->w);
    ASSERT_EQ(h, held->h);
    int differ = 0;
    std::string first;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint32_t v = onScreen[std::size_t(y) * std::size_t(w) + std::size_t(x)];
            Rgb shown{std::uint8_t(v >> 16), std::uint8_t(v >> 8), std::uint8_t(v)};
            if (shown == pixel(held, x, y)) continue;
            if (differ++ == 0) first = std::to_string(x) + "," + std::to_string(y);
        }
    EXPECT_EQ(differ, 0) << "pixels the screen shows otherwise, the first at " << first;
}

TEST_F(ManagedWindow, F11AndAltEnterSwitchFullScreenAndBack) {
    desktop::DesktopOptions o;
    o.size = {400, 300};
    open(o);
    auto full = [&] { return SDL_GetWindowFlags(p->window()) & SDL_WINDOW_FULLSCREEN; };
    p->events().handle(keyDown(SDLK_F11));
    EXPECT_TRUE(waitFor([&] { return full() && sizeIs(1366, 768); }))
        << size().x << "x" << size().y;
    p->events().handle(keyDown(SDLK_F11));
    EXPECT_TRUE(waitFor([&] { return !full() && sizeIs(400, 300); }))
        << size().x << "x" << size().y;
    p->events().handle(keyDown(SDLK_RETURN, false, KMOD_LALT));
    EXPECT_TRUE(waitFor([&] { return full() && sizeIs(1366, 768); }));
    // Enter alone is no switch; the scene and its surface stay as they were.
    p->events().handle(keyDown(SDLK_RETURN));
    settle();
    EXPECT_TRUE(full());
    EXPECT_EQ(p->engine().director().winSize(), (engine::Size{400, 300}));
}

// Where the X server (not SDL, which remembers what it asked for) has the window: the
// client area's top-left corner on the root window and its size, and the frame's
// thickness that the window manager announces (top, left, bottom, right).
struct ServerGeometry {
    int x = -1, y = -1, w = -1, h = -1;
    int top = -1, left = -1, bottom = -1, right = -1;
};

std::string commandOutput(const std::string& command) {
    std::string out;
    if (FILE* f = popen(command.c_str(), "r")) {
        char buffer[512];
        while (std::fgets(buffer, sizeof buffer, f)) out += buffer;
        pclose(f);
    }
    return out;
}

ServerGeometry serverGeometry(const std::string& display, const std::string& title) {
    ServerGeometry g;
    std::string prefix = "DISPLAY=" + display + " ";
    std::string info = commandOutput(prefix + "xwininfo -name '" + title + "' 2>/dev/null");
    auto field = [&](const char* name) {
        std::size_t at = info.find(name);
        return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + std::strlen(name));
    };
    g.x = field("Absolute upper-left X:");
    g.y = field("Absolute upper-left Y:");
    g.w = field("Width:");
    g.h = field("Height:");
    // _NET_FRAME_EXTENTS(CARDINAL) = left, right, top, bottom
    std::string extents =
        commandOutput(prefix + "xprop -name '" + title + "' _NET_FRAME_EXTENTS 2>/dev/null");
    std::size_t eq = extents.find('=');
    if (eq != std::string::npos)
        std::sscanf(extents.c_str() + eq + 1, "%d, %d, %d, %d", &g.left, &g.right, &g.top,
                    &g.bottom);
    return g;
}

// A laptop's screen under a window manager that frames windows: the first window, fitted
// by the platform as the app opens it, with the renderer the app would choose (a GL one
// makes its window anew), frame and all inside the usable area, as the X server sees it.
// Also where the window manager frames it only after the platform's fit (a loaded
// machine): the window is placed again for its frame.
TEST(FirstWindow, ItsFrameFitsTheUsableAreaOfALaptopScreen) {
    struct Case {
        const char* screen;
        bool framedLate;
    };
    for (Case c :
         {Case{"1366x768x24", false}, Case{"1280x800x24", false}, Case{"1366x768x24", true}}) {
        SCOPED_TRACE(std::string(c.screen) + (c.framedLate ? ", framed late" : ""));
        VirtualDisplay x{!c.framedLate, c.screen};
        if (x.display().empty()) GTEST_SKIP() << "Xvfb is not available";
        if (!c.framedLate && !x.managed())
            GTEST_SKIP() << "no window manager to test with: " << x.whyUnmanaged();
        ScopedEnv display("DISPLAY", x.display());
        TempDir dir;
        desktop::DesktopOptions o = x11Options({1024, 768}, "fit test", dir.path());
        o.fitToDisplay = true;
        std::string error;
        auto p = desktop::DesktopPlatform::create(o, error);
        ASSERT_TRUE(p) << error;
        p->engine().director().setFrameSize(p->surfaceSize());
        p->engine().director().runWithScene(engine::Scene::create(p->engine(), "Test"));
        if (c.framedLate) {
            x.startWindowManager();
            if (!x.managed())
                GTEST_SKIP() << "no window manager to test with: " << x.whyUnmanaged();
        }
        SDL_Rect usable;
        ASSERT_EQ(SDL_GetDisplayUsableBounds(0, &usable), 0);
        // The window manager frames the window a moment after it is shown (a loaded machine
        // takes longer), and the platform places it again once it knows the frame: wait for
        // the server to have the window framed where the fit for that frame puts it.
        ServerGeometry g;
        auto placed = [&] {
            g = serverGeometry(x.display(), o.title);
            if (g.top <= 0) return false;
            desktop::WindowFit::Rect want = desktop::WindowFit::place(
                {usable.x, usable.y, usable.w, usable.h}, {g.top, g.left, g.bottom, g.right});
            return desktop::WindowFit::Rect{g.x, g.y, g.w, g.h} == want;
        };
        auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!placed() && std::chrono::steady_clock::now() < until) p->frame(), SDL_Delay(10);
        ASSERT_GE(g.w, 0) << "xwininfo found no window";
        ASSERT_GT(g.top, 0) << "the window manager frames the window";
        EXPECT_EQ(g.w * 3, g.h * 4) << g.w << "x" << g.h;
        EXPECT_TRUE(g.w == 1024 || g.h + 3 + g.top + g.bottom > usable.h)
            << g.w << "x" << g.h << ": one step larger would fit";
        EXPECT_GE(g.x - g.left, usable.x);
        EXPECT_GE(g.y - g.top, usable.y) << "the title bar is off the screen";
        EXPECT_LE(g.x + g.w + g.right, usable.x + usable.w);
        EXPECT_LE(g.y + g.h + g.bottom, usable.y + usable.h)
            << "the window's bottom is off the screen";
        // The app still lays out for the surface it was given.
        EXPECT_EQ(p->surfaceSize(), (engine::Size{1024, 768}));
    }
}

}  // namespace

// What the window shows a family in words of its own, beside the screens' texts and the
// recorder's messages (RecorderTest): Chinese, with no word of another language.
TEST(WindowTexts, EveryTextTheWindowShowsAFamilyIsChinese) {
    for (const char* text : {driver::DesktopTarget::kTitle, desktop::MessageDialog::kButtonText,
                             desktop::DesktopPlatform::kNoSoundDevice}) {
        std::string s = text;
        EXPECT_TRUE(std::none_of(s.begin(), s.end(), [](char c) { return std::isalpha(c); })) << s;
        // CJK ideographs are three bytes in UTF-8, led by 0xE4 to 0xE9.
        EXPECT_TRUE(std::any_of(s.begin(), s.end(), [](char c) {
            return static_cast<unsigned char>(c) >= 0xE4 && static_cast<unsigned char>(c) <= 0xE9;
        })) << s;
    }
}

#endif  // PRIMER_HAVE_DESKTOP
