// The renderer's fast paths (copies without blending, no clear under a full-surface
// picture, pictures scaled once for a scaled window, unchanged frames skipped, changed
// ones drawn again only where they changed, turned copies turned by our own code on the
// software renderer) draw every screen and scene as the plain path draws it: the same
// frame is drawn both ways in one build and the pixels compared, those of a screenshot and
// those the window shows; equal but for the two levels a turned copy may differ by (see
// TurnedCopy).
#if PRIMER_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/Launcher.h"
#include "scenes/SceneRegistry.h"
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
    for (int n = 1; n <= 10; ++n)
        out.push_back(
            {"Scene" + std::to_string(n),
             [n](engine::Engine& e) { return primer::scenes::createSceneLayerScene(e, n); }, 2});
    return out;
}

struct Difference {
    long pixels = 0;  // differing by more than the tolerance in some channel
    int largest = 0;
};

Difference compare(SDL_Surface* a, SDL_Surface* b, int tolerance) {
    Difference d;
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x) {
            Rgb p = pixel(a, x, y), q = pixel(b, x, y);
            int worst = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
            d.largest = std::max(d.largest, worst);
            if (worst > tolerance) ++d.pixels;
        }
    return d;
}

constexpr int kTurnedTolerance = 2;  // levels, as in TurnedCopyTest

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// What the window shows now (the software renderer draws into the window's own pixels).
SurfacePtr windowPixels(desktop::DesktopPlatform& p) {
    return {SDL_ConvertSurfaceFormat(SDL_GetWindowSurface(p.window()), SDL_PIXELFORMAT_ARGB8888, 0),
            SDL_FreeSurface};
}

// Draws the current state again, as the window shows it.
SurfacePtr drawInWindow(desktop::DesktopPlatform& p) {
    p.renderer().invalidate();
    p.engine().director().drawFrame();
    return windowPixels(p);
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

TEST_P(FastPaths, DrawWhatThePlainPathDraws) {
    const auto& [shown, window] = GetParam();
    Launched app = launched(shown.make, window);
    ASSERT_TRUE(app.platform);
    auto& p = app.platform;
    engine::Director& director = p->engine().director();
    for (int i = 0; i < int(shown.seconds * 60); ++i) p->advance(1.0f / 60);
    if (shown.fade) {
        director.replaceScene(primer::LevelView::scene(p->engine()), 1);
        for (int i = 0; i < 15; ++i) p->advance(1.0f / 60);
    }
    p->renderer().setFastPaths(false);
    p->advance(1.0f / 60);  // a frame drawn the plain way first, as the window showed it
    SurfacePtr plain(SDL_DuplicateSurface(drawAndCapture(*p)), SDL_FreeSurface);
    ASSERT_TRUE(plain);
    SurfacePtr plainWindow = drawInWindow(*p);
    ASSERT_TRUE(plainWindow);
    p->renderer().setFastPaths(true);
    SDL_Surface* fast = drawAndCapture(*p);
    ASSERT_TRUE(fast);
    // The fast paths were taken: the screen's background is an opaque picture over it all.
    EXPECT_GT(p->renderer().counts().opaque, 0) << shown.name;
    EXPECT_FALSE(p->renderer().counts().cleared) << shown.name;
    // Turned copies are turned by our own code where SDL's software renderer would build
    // surfaces for them; they may differ from SDL's by a level or two.
    const auto& counts = p->renderer().counts();
    if (counts.turned > 0) {
        EXPECT_GT(counts.turnedHere, 0) << shown.name;
    }
    Difference d = compare(plain.get(), fast, kTurnedTolerance);
    EXPECT_EQ(d.pixels, 0) << shown.name << ": largest difference " << d.largest;
    RecordProperty("largest", d.largest);

    // In the window: pictures are scaled once a frame has asked for them in two frames
    // running; the frames after that copy them as they are.
    (void)drawInWindow(*p);
    (void)drawInWindow(*p);
    SurfacePtr fastWindow = drawInWindow(*p);
    ASSERT_TRUE(fastWindow);
    if (window != std::pair{1024, 768}) {
        EXPECT_GT(p->renderer().counts().prescaled, 0) << shown.name;
        EXPECT_EQ(fastWindow->w, window.first);
    }
    Difference w = compare(plainWindow.get(), fastWindow.get(), kTurnedTolerance);
    EXPECT_EQ(w.pixels, 0) << shown.name << " in the window: largest difference " << w.largest;
}

INSTANTIATE_TEST_SUITE_P(EveryScreenAndScene, FastPaths,
                         ::testing::Combine(::testing::ValuesIn(everyScreenAndScene()),
                                            ::testing::Values(std::pair{1024, 768},
                                                              std::pair{988, 741},
                                                              std::pair{1920, 1080})),
                         shownInWindowName);

// The pixels of what the window shows now, without drawing anything.
std::vector<Uint32> shownPixels(desktop::DesktopPlatform& p) {
    SurfacePtr s = windowPixels(p);
    std::vector<Uint32> out;
    if (!s) return out;
    out.reserve(std::size_t(s->w) * std::size_t(s->h));
    for (int y = 0; y < s->h; ++y) {
        const auto* row =
            reinterpret_cast<const Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
        out.insert(out.end(), row, row + s->w);
    }
    return out;
}

// Where two pictures of the same size first differ by more than `tolerance` in a channel
// (their size if nowhere), and how many pixels do so inside which box, for the message.
struct Apart {
    std::ptrdiff_t first = 0;
    std::string what;
};
Apart apart(const std::vector<Uint32>& a, const std::vector<Uint32>& b, int tolerance, int width) {
    auto close = [tolerance](Uint32 p, Uint32 q) {
        for (int shift = 0; shift < 24; shift += 8)
            if (std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF)) > tolerance)
                return false;
        return true;
    };
    Apart out{std::mismatch(a.begin(), a.end(), b.begin(), close).first - a.begin(), ""};
    if (out.first == std::ptrdiff_t(a.size())) return out;
    long n = 0;
    int minx = 1 << 30, maxx = -1, miny = 1 << 30, maxy = -1;
    for (std::size_t i = std::size_t(out.first); i < a.size(); ++i)
        if (!close(a[i], b[i])) {
            ++n;
            int x = int(i) % width, y = int(i) / width;
            minx = std::min(minx, x), maxx = std::max(maxx, x);
            miny = std::min(miny, y), maxy = std::max(maxy, y);
        }
    out.what = std::to_string(n) + " pixels in " + std::to_string(minx) + ".." +
               std::to_string(maxx) + " x " + std::to_string(miny) + ".." + std::to_string(maxy);
    return out;
}

// Frame by frame from the start, each frame as the window gets it (drawn again only where
// it changed since the last one) has exactly the pixels of the same frame drawn whole by the
// same paths, and those are the plain way's within `tolerance` levels; `inParts`: some frame
// is drawn in parts.
void drawnInPartsAsWhole(const Shown& shown, std::pair<int, int> window, int tolerance,
                         bool inParts) {
    Launched app = launched(shown.make, window);
    ASSERT_TRUE(app.platform);
    auto& p = app.platform;
    engine::Director& director = p->engine().director();
    // Three seconds at least, from the screen's first frame; a fade then follows.
    int before = int(std::max(3.0f, shown.seconds) * 60);
    int frames = before + (shown.fade ? 60 : 0), inRegions = 0;
    for (int f = 0; f < frames; ++f) {
        if (shown.poke) shown.poke(*p, f);
        if (shown.fade && f == before)
            director.replaceScene(primer::LevelView::scene(p->engine()), 1);
        p->advance(1.0f / 60);
        inRegions += p->renderer().lastFrameShown() && p->renderer().counts().regions > 0;
        std::vector<Uint32> parts = shownPixels(*p);
        p->renderer().setFastPaths(false);
        director.drawFrame();
        std::vector<Uint32> plain = shownPixels(*p);
        p->renderer().setFastPaths(true);
        // Last, so that the next frame drawn in parts starts from the fast paths' pixels.
        p->renderer().invalidate();
        director.drawFrame();
        std::vector<Uint32> whole = shownPixels(*p);
        ASSERT_FALSE(plain.empty());
        ASSERT_EQ(parts.size(), plain.size());
        ASSERT_EQ(whole.size(), plain.size());
        Apart a = apart(parts, whole, 0, window.first);
        ASSERT_EQ(a.first, std::ptrdiff_t(whole.size()))
            << shown.name << ", frame " << f << ": in parts, not as whole: " << a.what;
        a = apart(whole, plain, tolerance, window.first);
        ASSERT_EQ(a.first, std::ptrdiff_t(whole.size()))
            << shown.name << ", frame " << f << ": whole, not as plain: " << a.what;
    }
    if (inParts) {
        EXPECT_GT(inRegions, 0) << shown.name << ": no frame drawn in parts";
    }
}

class ChangedRegions : public ::testing::TestWithParam<Shown> {};

// Equal, but for the levels a turned copy drawn by TurnedCopy may differ by.
TEST_P(ChangedRegions, DrawWhatAWholePlainFrameDraws) {
    drawnInPartsAsWhole(GetParam(), {1024, 768}, kTurnedTolerance, GetParam().inParts);
}

INSTANTIATE_TEST_SUITE_P(EveryScreenAndScene, ChangedRegions,
                         ::testing::ValuesIn(everyScreenAndScene()),
                         [](const auto& info) { return info.param.name; });

// In a scaled window, where turned copies stay SDL's: equal. (A frame with a turned copy is
// drawn whole there, so not every screen has frames drawn in parts.)
class ScaledChangedRegions
    : public ::testing::TestWithParam<std::tuple<Shown, std::pair<int, int>>> {};

TEST_P(ScaledChangedRegions, DrawWhatAWholePlainFrameDraws) {
    drawnInPartsAsWhole(std::get<0>(GetParam()), std::get<1>(GetParam()), 0, false);
}

INSTANTIATE_TEST_SUITE_P(EveryScreenAndScene, ScaledChangedRegions,
                         ::testing::Combine(::testing::ValuesIn(everyScreenAndScene()),
                                            ::testing::Values(std::pair{988, 741},
                                                              std::pair{1920, 1080})),
                         shownInWindowName);

// Frames are drawn in parts only where the window keeps the last one's pixels as they were:
// not after an expose, for a capture, right after a resize, or plain.
TEST(ChangedRegions, AreDrawnAloneOnlyWhereTheWindowKeepsTheLastFrame) {
    std::string error;
    desktop::DesktopOptions options = offscreenOptions(PRIMER_TEST_ASSETS);
    options.seed = 1;  // the same sways every run: something moves in each frame below
    auto p = desktop::DesktopPlatform::create(options, error);
    ASSERT_TRUE(p) << error;
    primer::Launcher launcher(p->engine());
    launcher.setFirstScene(primer::JingDu::scene);
    launcher.rendererInit(1024, 768);
    auto inParts = [&](int frames) {
        std::vector<bool> out;
        for (int i = 0; i < frames; ++i) {
            p->advance(1.0f / 60);
            EXPECT_TRUE(p->renderer().lastFrameShown());
            out.push_back(p->renderer().counts().regions > 0);
        }
        return out;
    };
    using Frames = std::vector<bool>;
    inParts(60);
    EXPECT_EQ(inParts(2), (Frames{true, true})) << "unscaled";
    p->renderer().invalidate();
    EXPECT_EQ(inParts(2), (Frames{false, true})) << "exposed";
    ASSERT_TRUE(drawAndCapture(*p));
    EXPECT_EQ(p->renderer().counts().regions, 0) << "captured";
    SDL_SetWindowSize(p->window(), 988, 741);
    EXPECT_EQ(inParts(2), (Frames{false, true})) << "scaled";
    SDL_SetWindowSize(p->window(), 1024, 768);
    EXPECT_EQ(inParts(2), (Frames{false, true})) << "unscaled again";
    p->renderer().setFastPaths(false);
    EXPECT_EQ(inParts(2), (Frames{false, false})) << "plain";
}

// The bars beside the surface in a window of another shape are painted when the window
// takes a new size; the software renderer's window keeps them, so later frames under a
// full-surface picture need no clear. Without fast paths every frame is cleared.
TEST(FastPathBars, AreClearedWhenTheWindowChangesOnly) {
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
    clearedFrames(180);  // the home screen's title and button are down
    using Frames = std::vector<bool>;
    EXPECT_EQ(clearedFrames(2), (Frames{false, false})) << "unscaled: nothing beside the surface";
    SDL_SetWindowSize(p->window(), 988, 600);
    EXPECT_EQ(clearedFrames(3), (Frames{true, false, false})) << "bars at the sides";
    SDL_SetWindowSize(p->window(), 900, 800);
    EXPECT_EQ(clearedFrames(2), (Frames{true, false})) << "bars above and below";
    p->renderer().invalidate();
    EXPECT_EQ(clearedFrames(2), (Frames{true, false})) << "exposed";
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
