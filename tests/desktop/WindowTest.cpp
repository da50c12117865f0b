// One real window: an X server of its own (Xvfb), SDL's x11 driver, the renderer SDL picks.
#if PRIMER_HAVE_DESKTOP

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "tests/desktop/DesktopTestKit.h"

using namespace desktoptest;

namespace {

// Starts Xvfb on a free display and stops it again. display() is empty when there is no
// Xvfb on this machine or it would not start.
class VirtualDisplay {
  public:
    VirtualDisplay() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24",
                   "-nolisten", "tcp", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // Xvfb writes the display number once it accepts clients.
        pollfd p{fds[0], POLLIN, 0};
        std::string number;
        char c;
        while (pid_ > 0 && poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty()) display_ = ":" + number;
    }
    ~VirtualDisplay() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(Window, OpensAFixedSizeTitledWindowOnAnXServerAndDrawsIntoIt) {
    VirtualDisplay x;
    if (x.display().empty()) GTEST_SKIP() << "Xvfb is not available";
    ScopedEnv display("DISPLAY", x.display());
    TempDir dir;
    writeImage(dir.path("quad.png"), 80, 40, {}, true);

    desktop::DesktopOptions o;
    o.size = {800, 480};
    o.title = "Rhyme Primer";
    o.assetDir = dir.path();
    o.videoDriver = "x11";
    o.audioDriver = "dummy";
#ifdef __SANITIZE_ADDRESS__
    // Mesa's GL driver leaks a little and is unloaded before the leak check can name it.
    o.softwareRenderer = true;
#endif
    std::string error;
    auto p = desktop::DesktopPlatform::create(o, &error);
    ASSERT_TRUE(p) << error;
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
    EXPECT_STREQ(SDL_GetWindowTitle(p->window()), "Rhyme Primer");
    int w = 0, h = 0;
    SDL_GetWindowSize(p->window(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 480);
    EXPECT_FALSE(SDL_GetWindowFlags(p->window()) & SDL_WINDOW_RESIZABLE);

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
    EXPECT_TRUE(p->screenshot(dir.path("window.png")));
    scene.reset();
    s.reset();
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
