// The renderer's fast paths (copies without blending, no clear under a full-surface
// picture, unchanged frames skipped, changed ones drawn again and presented only where they
// changed, turned copies turned by our own code on the software renderer) draw every screen
// and scene as the plain path draws it: frame by frame, each frame as the window gets it is
// compared with the same frame drawn whole by the fast paths and by the plain path, in the
// compositor's frame and in the window; equal but for the two levels a turned copy may differ
// by (see TurnedCopy).
#if PRIMER_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/shell/EveryScreen.h"
#include "app/shell/Launcher.h"
#include "screens/chapters/LevelView.h"
#include "screens/home/Home.h"
#include "screens/reading/JingDu.h"
#include "screens/reading/TongDu.h"
#include "tests/platform/desktop/DesktopTestKit.h"

using namespace desktoptest;

namespace {

struct Shown {
    std::string name;
    std::function<engine::RefPtr<engine::Scene>(engine::Engine&)> make;
    float seconds;      // run this long before the frame is drawn both ways
    bool fade = false;  // then a fade to the chapter map, a quarter through
    // What a person does meanwhile, asked before each frame (its number from 0).
    std::function<void(desktop::DesktopPlatform&, int frame)> poke = {};
    // Some frames are drawn again in parts only (not where every change grows to the
    // whole frame: the chapter map's pictures lie between pixels, side by side).
    bool inParts = true;
};

void PrintTo(const Shown& shown, std::ostream* os) {
    *os << shown.name;
}

// A finger drawn across the surface from frame 20 to 40 (view coordinates), then lifted.
void swipe(desktop::DesktopPlatform& p, int frame, engine::Vec2 from, engine::Vec2 to) {
    engine::Director& d = p.engine().director();
    float k = float(frame - 20) / 20;
    engine::Vec2 at{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k};
    if (frame == 20) d.touchesBegan({{0, at}});
    if (frame > 20 && frame <= 40) d.touchesMoved({{0, at}});
    if (frame == 40) d.touchesEnded({{0, at}});
}

std::vector<Shown> everyScreenAndScene() {
    std::vector<Shown> out = {
        {"Home", primer::Home::scene, 3, false,
         [](desktop::DesktopPlatform& p, int f) {
             if (f == 150) p.services().messageBox.show("text", "title");
             if (f == 170) p.dialog().dismiss();
         }},
        {"ChapterMap", primer::LevelView::scene, 1, false,
         [](desktop::DesktopPlatform& p, int f) {
             swipe(p, f, {700, 600}, {200, 620});
         },
         false},
        {"ReadThrough", primer::TongDu::scene, 1.5f, false,
         [](desktop::DesktopPlatform& p, int f) {
             swipe(p, f, {512, 480}, {512, 380});
         }},
        {"Reading", primer::JingDu::scene, 1},
        {"FadeFromHome", primer::Home::scene, 3, true},
    };
    // The rest of every screen and scene the app shows (the scene layers, a screen added
    // later) as they come, two seconds in.
    const std::set<std::string> poked = {primer::Home::kSceneName, primer::LevelView::kSceneName,
                                         primer::TongDu::kSceneName, primer::JingDu::kSceneName};
    for (const auto& [name, make] : primer::everyScreen())
        if (!poked.count(name)) out.push_back({name, make, 2});
    return out;
}

constexpr int kTurnedTolerance = 2;  // levels, as in TurnedCopyTest

// A picture as 0x..RRGGBB words, rows packed: the compositor's frame or what the window shows.
// The top byte is the source's own (alpha, or unused) and counts for nothing: see apart().
struct Picture {
    int width = 0, height = 0;
    std::vector<Uint32> pixels;
};

// Both read into a picture the caller keeps from frame to frame: a fresh one each time (up
// to 8 MB, zeroed, then faulted in page by page) was most of the comparison's time.
void frameOf(desktop::DesktopPlatform& p, Picture& out) {
    out.width = 1024, out.height = 768;
    EXPECT_TRUE(p.renderer().readFrame(out.pixels));
}

// What the window shows now (the software renderer draws into the window's own pixels).
void windowOf(desktop::DesktopPlatform& p, Picture& out) {
    SDL_Surface* s = SDL_GetWindowSurface(p.window());
    if (!s || s->format->BytesPerPixel != 4) {
        ADD_FAILURE() << "no 32-bit window surface";
        out = {};
        return;
    }
    out.width = s->w, out.height = s->h;
    out.pixels.resize(std::size_t(s->w) * std::size_t(s->h));
    Uint32 format = s->format->format;
    const auto row = std::size_t(s->w) * 4;
    if (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) {
        // Already 0x..RRGGBB words: the rows as they are.
        for (int y = 0; y < s->h; ++y)
            std::memcpy(out.pixels.data() + std::size_t(y) * std::size_t(s->w),
                        static_cast<const Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch, row);
        return;
    }
    SDL_ConvertPixels(s->w, s->h, format, s->pixels, s->pitch, SDL_PIXELFORMAT_ARGB8888,
                      out.pixels.data(), int(row));
}

Picture windowOf(desktop::DesktopPlatform& p) {
    Picture out;
    windowOf(p, out);
    return out;
}

Rgb pixelOf(const Picture& picture, int x, int y) {
    Uint32 p = picture.pixels.at(std::size_t(y) * std::size_t(picture.width) + std::size_t(x));
    return {int(p >> 16 & 0xFF), int(p >> 8 & 0xFF), int(p & 0xFF)};
}

// Whether two rows of pixels agree in red, green and blue, two pixels a step: a frame's alpha
// (what blending left) is not the window's unused byte, so whole rows seldom agree byte for byte.
bool sameColours(const Uint32* p, const Uint32* q, int width) {
    int x = 0;
    for (; x + 2 <= width; x += 2) {
        std::uint64_t u, v;
        std::memcpy(&u, p + x, sizeof u), std::memcpy(&v, q + x, sizeof v);
        if ((u ^ v) & 0x00FFFFFF00FFFFFFu) return false;
    }
    return x == width || ((p[x] ^ q[x]) & 0xFFFFFF) == 0;
}

// How two pictures differ by more than `tolerance` levels in some channel: how many pixels,
// inside which box, and the largest difference anywhere, for the message.
struct Apart {
    long pixels = 0;
    int largest = 0;
    std::string what;
};
Apart apart(const Picture& a, const Picture& b, int tolerance) {
    Apart out;
    if (a.width != b.width || a.height != b.height) {
        out.pixels = -1, out.what = "sizes differ";
        return out;
    }
    int minx = 1 << 30, maxx = -1, miny = 1 << 30, maxy = -1;
    const auto width = std::size_t(a.width);
    for (int y = 0; y < a.height; ++y) {
        const Uint32 *p = a.pixels.data() + std::size_t(y) * width,
                     *q = b.pixels.data() + std::size_t(y) * width;
        // Rows nearly always agree whole: pixel by pixel only in a row that does not.
        if (std::memcmp(p, q, width * sizeof(Uint32)) == 0 || sameColours(p, q, a.width)) continue;
        for (int x = 0; x < a.width; ++x) {
            if (((p[x] ^ q[x]) & 0xFFFFFF) == 0) continue;
            int worst = 0;
            for (int shift = 0; shift < 24; shift += 8)
                worst = std::max(
                    worst, std::abs(int((p[x] >> shift) & 0xFF) - int((q[x] >> shift) & 0xFF)));
            out.largest = std::max(out.largest, worst);
            if (worst <= tolerance) continue;
            ++out.pixels;
            minx = std::min(minx, x), maxx = std::max(maxx, x);
            miny = std::min(miny, y), maxy = std::max(maxy, y);
        }
    }
    if (out.pixels > 0)
        out.what = std::to_string(out.pixels) + " pixels in " + std::to_string(minx) + ".." +
                   std::to_string(maxx) + " x " + std::to_string(miny) + ".." +
                   std::to_string(maxy) + ", largest difference " + std::to_string(out.largest);
    return out;
}

// The app launched in an offscreen window of `window` pixels, its 1024x768 surface showing
// `first` (the home screen when empty). The launcher owns the app, so it goes first.
struct Launched {
    std::unique_ptr<desktop::DesktopPlatform> platform;
    std::unique_ptr<primer::Launcher> launcher;
};
Launched launched(primer::PrimerApp::SceneFactory first, std::pair<int, int> window) {
    Launched l;
    std::string error;
    l.platform = desktop::DesktopPlatform::create(offscreenOptions(PRIMER_TEST_ASSETS), error);
    EXPECT_TRUE(l.platform) << error;
    if (!l.platform) return l;
    SDL_SetWindowSize(l.platform->window(), window.first, window.second);
    l.launcher = std::make_unique<primer::Launcher>(l.platform->engine());
    l.launcher->setFirstScene(std::move(first));
    l.launcher->rendererInit(1024, 768);
    return l;
}

// A test's name from what it shows and in which window: "Home_988x741".
std::string shownInWindowName(
    const ::testing::TestParamInfo<std::tuple<Shown, std::pair<int, int>>>& info) {
    auto window = std::get<1>(info.param);
    return std::get<0>(info.param).name + "_" + std::to_string(window.first) + "x" +
           std::to_string(window.second);
}

class FastPaths : public ::testing::TestWithParam<std::tuple<Shown, std::pair<int, int>>> {};

// Frame by frame from the start (three seconds at least; a fade then follows), each frame as
// the window gets it (drawn again and presented only where it changed since the last one):
// - unscaled, the compositor's frame has exactly the pixels of the same frame drawn whole by
//   the fast paths, which are the plain path's within a turned copy's levels, and the window
//   shows exactly the frame;
// - scaled (the compositor's frames are those of the unscaled window, whatever its size), the
//   window shows exactly what the whole frame presented shows.
// At the frame the screen is shown for, the fast paths were taken (the background is an
// opaque picture over it all; turned copies are turned by our own code) and in a scaled
// window the whole fast frame shows as the plain one does.
TEST_P(FastPaths, DrawWhatThePlainPathDraws) {
    const auto& [shown, window] = GetParam();
    bool scaled = window != std::pair{1024, 768};
    Launched app = launched(shown.make, window);
    ASSERT_TRUE(app.platform);
    auto& p = app.platform;
    desktop::SdlRenderer& renderer = p->renderer();
    engine::Director& director = p->engine().director();
    int before = int(std::max(3.0f, shown.seconds) * 60);
    int checked = shown.fade ? int(shown.seconds * 60) + 15 : int(shown.seconds * 60);
    int frames = std::max(before + (shown.fade ? 60 : 0), checked + 1), inRegions = 0;
    Picture parts, plain, whole, shows;  // kept across frames: see frameOf
    for (int f = 0; f < frames; ++f) {
        SCOPED_TRACE(shown.name + ", frame " + std::to_string(f));
        if (shown.poke) shown.poke(*p, f);
        if (shown.fade && f == int(shown.seconds * 60))
            director.replaceScene(primer::LevelView::scene(p->engine()), 1);
        p->advance(1.0f / 60);
        inRegions += renderer.lastFrameShown() && renderer.counts().regions > 0;
        if (!scaled) {
            frameOf(*p, parts);
            windowOf(*p, shows);
            ASSERT_EQ(apart(shows, parts, 0).what, "") << "the window, not the frame";
            renderer.setFastPaths(false);
            director.drawFrame();
            frameOf(*p, plain);
            renderer.setFastPaths(true);
            // Last, so that the next frame drawn in parts starts from the fast paths' pixels.
            renderer.invalidate();
            director.drawFrame();
            frameOf(*p, whole);
            ASSERT_EQ(apart(parts, whole, 0).what, "") << "in parts, not as whole";
            ASSERT_EQ(apart(whole, plain, kTurnedTolerance).what, "") << "whole, not as plain";
        } else {
            windowOf(*p, parts);
            if (f == checked) {
                renderer.setFastPaths(false);
                director.drawFrame();
                windowOf(*p, plain);
                renderer.setFastPaths(true);
            }
            renderer.invalidate();
            director.drawFrame();
            windowOf(*p, whole);
            ASSERT_EQ(whole.width, window.first);
            ASSERT_EQ(apart(parts, whole, 0).what, "") << "presented in parts, not as whole";
            if (f == checked) {
                ASSERT_EQ(apart(whole, plain, kTurnedTolerance).what, "") << "whole, not as plain";
            }
        }
        if (f == checked) {
            const auto& counts = renderer.counts();  // the whole fast frame's
            EXPECT_GT(counts.opaque, 0) << shown.name;
            EXPECT_FALSE(counts.cleared) << shown.name;
            if (counts.turned > 0) {
                EXPECT_GT(counts.turnedHere, 0) << shown.name;
            }
        }
    }
    if (shown.inParts) {
        EXPECT_GT(inRegions, 0) << shown.name << ": no frame drawn in parts";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScreenAndScene, FastPaths,
                         ::testing::Combine(::testing::ValuesIn(everyScreenAndScene()),
                                            ::testing::Values(std::pair{1024, 768},
                                                              std::pair{988, 741},
                                                              std::pair{1920, 1080})),
                         shownInWindowName);

// Frames are drawn in parts wherever the frame holds the last one: not after an expose, for
// a capture, right after a resize, or plain; they are presented in parts as well, but in a
// window that has just changed size (the bars too) or was exposed.
TEST(ChangedRegions, AreDrawnAloneOnlyWhereTheFrameHoldsTheLastOne) {
    std::string error;
    desktop::DesktopOptions options = offscreenOptions(PRIMER_TEST_ASSETS);
    options.seed = 1;  // the same sways every run: something moves in each frame below
    auto p = desktop::DesktopPlatform::create(options, error);
    ASSERT_TRUE(p) << error;
    primer::Launcher launcher(p->engine());
    launcher.setFirstScene(primer::JingDu::scene);
    launcher.rendererInit(1024, 768);
    // Per frame: drawn in parts, presented in parts.
    using Frames = std::vector<std::pair<bool, bool>>;
    auto inParts = [&](int frames) {
        Frames out;
        for (int i = 0; i < frames; ++i) {
            p->advance(1.0f / 60);
            EXPECT_TRUE(p->renderer().lastFrameShown());
            const auto& counts = p->renderer().counts();
            out.push_back({counts.regions > 0, counts.presented > 0});
        }
        return out;
    };
    inParts(60);
    EXPECT_EQ(inParts(2), (Frames{{true, true}, {true, true}})) << "unscaled";
    p->renderer().invalidate();
    EXPECT_EQ(inParts(2), (Frames{{false, false}, {true, true}})) << "exposed";
    ASSERT_TRUE(drawAndCapture(*p));
    EXPECT_EQ(p->renderer().counts().regions, 0) << "captured";
    SDL_SetWindowSize(p->window(), 988, 741);
    EXPECT_EQ(inParts(2), (Frames{{false, false}, {true, true}})) << "scaled";
    SDL_SetWindowSize(p->window(), 1024, 768);
    EXPECT_EQ(inParts(2), (Frames{{false, false}, {true, true}})) << "unscaled again";
    p->renderer().setFastPaths(false);
    EXPECT_EQ(inParts(2), (Frames{{false, false}, {false, false}})) << "plain";
}

// The bars beside the surface in a window of another shape are painted black whenever the
// whole frame is presented (a new size, an expose), and left as they are by a frame presented
// in parts; the frame itself is not cleared under a full-surface picture. Without fast paths
// every frame is cleared.
TEST(FastPathBars, ArePaintedWhenTheWholeFrameIsPresented) {
    std::string error;
    auto p = desktop::DesktopPlatform::create(offscreenOptions(PRIMER_TEST_ASSETS), error);
    ASSERT_TRUE(p) << error;
    primer::Launcher launcher(p->engine());
    launcher.rendererInit(1024, 768);
    auto clearedFrames = [&](int frames) {
        std::vector<bool> out;
        for (int i = 0; i < frames; ++i) {
            p->advance(1.0f / 60);
            out.push_back(p->renderer().counts().cleared);
        }
        return out;
    };
    // Paints the window's left edge white, as a window manager might leave it.
    auto smudge = [&] {
        SDL_Surface* s = SDL_GetWindowSurface(p->window());
        SDL_Rect edge{0, 0, 2, s->h}, clip;
        SDL_GetClipRect(s, &clip);  // the renderer's, the surface's part of the window
        SDL_SetClipRect(s, nullptr);
        SDL_FillRect(s, &edge, SDL_MapRGB(s->format, 255, 255, 255));
        SDL_SetClipRect(s, &clip);
    };
    auto barAt = [&](int x, int y) { return pixelOf(windowOf(*p), x, y); };
    clearedFrames(180);  // the home screen's title and button are down
    using Frames = std::vector<bool>;
    EXPECT_EQ(clearedFrames(2), (Frames{false, false})) << "unscaled: nothing beside the surface";
    SDL_SetWindowSize(p->window(), 988, 600);
    EXPECT_EQ(clearedFrames(3), (Frames{false, false, false})) << "bars at the sides";
    EXPECT_EQ(barAt(0, 300), kBlack);
    smudge();
    EXPECT_EQ(clearedFrames(1), (Frames{false})) << "a frame presented in parts";
    EXPECT_EQ(barAt(0, 300), kWhite) << "keeps the window's bars";
    p->renderer().invalidate();
    EXPECT_EQ(clearedFrames(1), (Frames{false})) << "exposed";
    EXPECT_EQ(barAt(0, 300), kBlack);
    SDL_SetWindowSize(p->window(), 900, 800);
    EXPECT_EQ(clearedFrames(2), (Frames{false, false})) << "bars above and below";
    EXPECT_EQ(barAt(450, 0), kBlack);
    p->renderer().setFastPaths(false);
    EXPECT_EQ(clearedFrames(2), (Frames{true, true})) << "plain";
}

// A frame that draws what the last one shown drew is not drawn again; a changed frame,
// a message over it, an exposed or resized window, a capture, and every frame without
// fast paths are.
TEST(UnchangedFrames, AreSkippedUntilSomethingChangesOrTheWindowNeedsThem) {
    std::string error;
    auto p = desktop::DesktopPlatform::create(offscreenOptions(PRIMER_TEST_ASSETS), error);
    ASSERT_TRUE(p) << error;
    primer::Launcher launcher(p->engine());
    launcher.setFirstScene(primer::LevelView::scene);
    launcher.rendererInit(1024, 768);
    auto shown = [&](int frames) {
        std::vector<bool> out;
        for (int i = 0; i < frames; ++i) {
            p->advance(1.0f / 60);
            out.push_back(p->renderer().lastFrameShown());
        }
        return out;
    };
    using Frames = std::vector<bool>;
    shown(120);  // the chapter map has come to rest
    EXPECT_EQ(shown(3), (Frames{false, false, false})) << "at rest";
    p->engine().director().touchesBegan({{0, {400, 700}}});
    p->engine().director().touchesMoved({{0, {300, 700}}});
    EXPECT_EQ(shown(1), (Frames{true})) << "the pages follow a finger";
    p->engine().director().touchesCancelled({{0, {300, 700}}});
    shown(120);
    p->services().messageBox.show("text", "title");
    EXPECT_EQ(shown(2), (Frames{true, false})) << "a message over the screen";
    p->dialog().dismiss();
    EXPECT_EQ(shown(2), (Frames{true, false})) << "the message gone";
    p->renderer().invalidate();
    EXPECT_EQ(shown(2), (Frames{true, false})) << "exposed";
    SDL_SetWindowSize(p->window(), 800, 700);
    EXPECT_EQ(shown(2), (Frames{true, false})) << "resized";
    ASSERT_TRUE(drawAndCapture(*p)) << "a capture draws the unchanged frame";
    EXPECT_TRUE(p->renderer().lastFrameShown());
    p->renderer().setFastPaths(false);
    EXPECT_EQ(shown(2), (Frames{true, true})) << "plain";
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
