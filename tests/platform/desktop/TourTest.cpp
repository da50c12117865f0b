// `primer --tour` through the driver, on SDL's offscreen driver: the screenshots of the home
// screen and of both chapter pages, probed where the layout puts each picture.
#if PRIMER_HAVE_DESKTOP

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "app/design/PrimerNumbers.h"
#include "driver/BuiltInTour.h"
#include "driver/DesktopTarget.h"
#include "driver/Driver.h"
#include "engine/services/SeededRandom.h"
#include "scenes/SceneRegistry.h"
#include "tests/platform/desktop/DesktopTestKit.h"

using namespace desktoptest;

namespace {

// A PNG file as ARGB pixels.
class TourPicture {
  public:
    explicit TourPicture(const std::string& path) {
        if (SDL_Surface* s = IMG_Load(path.c_str())) {
            surface_ = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
            SDL_FreeSurface(s);
        }
    }
    ~TourPicture() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    TourPicture(const TourPicture&) = delete;
    TourPicture& operator=(const TourPicture&) = delete;
    SDL_Surface* surface() const { return surface_; }
    int width() const { return surface_ ? surface_->w : 0; }
    int height() const { return surface_ ? surface_->h : 0; }
    // Sum of the red, green and blue channels at a pixel.
    int brightness(int x, int y) const {
        Uint32 v = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                                   y * surface_->pitch)[x];
        return int((v >> 16) & 0xff) + int((v >> 8) & 0xff) + int(v & 0xff);
    }
    int alpha(int x, int y) const {
        return int(reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface_->pixels) +
                                                   y * surface_->pitch)[x] >>
                   24);
    }
    // An opaque point near (x, y) whose neighbours within `r` all have about its colour (a
    // gentle gradient passes), so that scaling and smoothing cannot change what is seen
    // there.
    bool steadyPointNear(int& x, int& y, int r) const {
        for (int d = 0; d < 12; ++d)
            for (int dy = -d; dy <= d; ++dy)
                for (int dx = -d; dx <= d; ++dx)
                    if (std::max(std::abs(dx), std::abs(dy)) == d && steady(x + dx, y + dy, r)) {
                        x += dx, y += dy;
                        return true;
                    }
        return false;
    }

  private:
    bool steady(int x, int y, int r) const {
        if (x - r < 0 || y - r < 0 || x + r >= width() || y + r >= height()) return false;
        Rgb c = pixel(surface_, x, y);
        for (int j = -r; j <= r; ++j)
            for (int i = -r; i <= r; ++i)
                if (alpha(x + i, y + j) != 255 || !near(pixel(surface_, x + i, y + j), c, 3))
                    return false;
        return true;
    }
    SDL_Surface* surface_ = nullptr;
};

struct Placement {
    const char* image;
    engine::Vec2 centre;  // view pixels
    float sx, sy;         // the picture's scale
    float degrees = 0;    // turned clockwise about its centre
};

// Each sample point of the image (in its own pixels) shows at the view point the placement
// maps it to.
void expectShown(const TourPicture& shot, const Placement& p,
                 std::initializer_list<std::pair<int, int>> samples) {
    TourPicture image(std::string(PRIMER_TEST_ASSETS) + "/" + p.image);
    ASSERT_TRUE(image.surface()) << p.image;
    double a = p.degrees * std::numbers::pi / 180;
    int radius = int(std::ceil(2 / std::min(p.sx, p.sy)));
    for (auto [ix, iy] : samples) {
        ASSERT_TRUE(image.steadyPointNear(ix, iy, radius)) << p.image << " " << ix << "," << iy;
        float dx = (ix + 0.5f - image.width() / 2.0f) * p.sx;
        float dy = (iy + 0.5f - image.height() / 2.0f) * p.sy;
        int x = int(std::floor(p.centre.x + dx * std::cos(a) - dy * std::sin(a)));
        int y = int(std::floor(p.centre.y + dx * std::sin(a) + dy * std::cos(a)));
        Rgb want = pixel(image.surface(), ix, iy), got = pixel(shot.surface(), x, y);
        EXPECT_TRUE(near(got, want, 6)) << p.image << " pixel " << ix << "," << iy << " at view "
                                        << x << "," << y << ": got " << got << ", want " << want;
    }
}

struct TourSurface {
    int w, h;
};
void PrintTo(const TourSurface& c, std::ostream* os) {
    *os << c.w << "x" << c.h;
}

class Tour : public ::testing::TestWithParam<TourSurface> {
  protected:
    // Where a corner-placed picture of w x h image pixels with its top-left corner on a
    // design point has its centre, in view pixels.
    Placement corner(const char* image, float x, float y, float w, float h, float scaleX,
                     float scaleY) const {
        return {image, {x * sx + w / 2 * scaleX, H - y * sy + h / 2 * scaleY}, scaleX, scaleY};
    }
    Placement corner(const char* image, float x, float y, float w, float h) const {
        return corner(image, x, y, w, h, sx, sy);
    }
    // A centre-anchored picture on a design point.
    Placement centred(const char* image, float x, float y) const {
        return {image, {x * sx, H - y * sy}, sx, sy};
    }
    // Takes the tour on the test's surface, its pictures into dir/pictures.
    void takeTour(const TempDir& dir) {
        auto [w, h] = GetParam();
        H = float(h), sx = w / 1024.0f, sy = h / 768.0f;
        ScopedNoDisplay offscreen;
        std::ostringstream out, err;
        int code = driver::Driver(out, err).run(
            {"--tour", dir.path("pictures"), "--size", std::to_string(w) + "x" + std::to_string(h),
             "--assets", PRIMER_TEST_ASSETS, "--settings", dir.path("settings"), "--trace",
             dir.path("trace.txt")});
        ASSERT_EQ(code, 0) << err.str();
        EXPECT_NE(err.str().find("tour screenshots in " + dir.path("pictures")), std::string::npos)
            << err.str();
    }
    // A design rectangle (lower-left corner, size) in view pixels, a pixel in from its edges.
    SDL_Rect viewRect(float x, float y, float width, float height) const {
        int left = int(std::ceil(x * sx)) + 1, top = int(std::ceil(H - (y + height) * sy)) + 1;
        return {left, top, int(std::floor((x + width) * sx)) - 1 - left,
                int(std::floor(H - y * sy)) - 1 - top};
    }
    float H = 0, sx = 1, sy = 1;
};

TEST_P(Tour, PicturesShowEveryScreenLaidOutForTheSurface) {
    auto [w, h] = GetParam();
    TempDir dir;
    ASSERT_NO_FATAL_FAILURE(takeTour(dir));
    for (const std::string& name : driver::BuiltInTour::pictures()) {
        TourPicture p(dir.path("pictures/" + name));
        ASSERT_TRUE(p.surface()) << name;
        EXPECT_EQ(p.width(), w);
        EXPECT_EQ(p.height(), h);
    }

    TourPicture home(dir.path("pictures/1-home.png"));
    // A decoration in the bottom right corner, by its top-left corner; the samples lie on
    // the mushrooms' caps and stems, which are flat colour.
    expectShown(home, corner("dong_7-1.png", 840.05f, 128.55f, 180, 128),
                {{140, 30}, {104, 76}, {46, 96}, {116, 104}});
    // The title has dropped: its top edge on design y 652.1, centred on x 512.
    expectShown(home, corner("dong_4-1.png", 232, 652.1f, 560, 170),
                {{14, 14}, {546, 14}, {546, 156}});
    // The music switch: 0.75 on an 800-pixel-wide surface, the design scale elsewhere.
    float k = w == 800 ? 0.75f : sx, l = w == 800 ? 0.75f : sy;
    // Samples on the round face's lower half, below its gloss.
    expectShown(home, corner("btn_plag_2-1.png", 934.8f, 746.4f, 80, 80, k, l),
                {{12, 40}, {68, 40}, {40, 64}});

    TourPicture page0(dir.path("pictures/2-chapters-page0.png"));
    // Tiles: samples in the corners of the cream centre, clear of the name.
    expectShown(page0, centred("btn_plag_20-1.png", 120, 483),  // "一东"
                {{20, 24}, {100, 24}, {20, 96}, {100, 96}});
    expectShown(page0, centred("btn_plag_20-1.png", 522, 333),  // "八奇"
                {{20, 24}, {100, 96}});
    // The sticks turned by -30 and 30 degrees about their centres, lower-left corner on the
    // design point before turning; samples down the stalk, between its joints.
    Placement left = centred("dong_24-1.png", 779.9f + 25, 250.9f + 55);
    left.degrees = -30;
    expectShown(page0, left, {{25, 12}, {25, 40}, {25, 68}, {25, 94}});
    Placement right = centred("dong_24-1.png", 976.075f + 25, 224.3f + 55);
    right.degrees = 30;
    expectShown(page0, right, {{25, 68}, {25, 94}});  // its top runs off the surface

    TourPicture page1(dir.path("pictures/3-chapters-page1.png"));
    expectShown(page1, centred("btn_plag_20-1.png", 120, 483),  // "九佳" where "一东" was
                {{20, 24}, {100, 24}, {20, 96}, {100, 96}});
    // The eighth place of page 1 is empty: the backdrop shows through.
    Placement backdrop = centred("dong_37-1.png", 512, 384);
    expectShown(page1, backdrop, {{462, 375}, {580, 375}, {462, 490}, {580, 490}});
    expectShown(page0, backdrop, {{300, 120}});  // above the buttons: no page in the way

    // A quarter into the fade to the reading screen the chapter map is about half dark.
    TourPicture fading(dir.path("pictures/4-chapter-tap.png"));
    for (auto [x, y] : {std::pair{w / 2, h / 2}, std::pair{w / 4, h / 8}}) {
        int before = page0.brightness(x, y), during = fading.brightness(x, y);
        EXPECT_NEAR(during, before / 2, before / 8 + 3) << x << "," << y;
    }

    // Each scene layer's picture is its own: the shared background plus its sprites.
    std::vector<std::string> scenes;
    for (const std::string& name : driver::BuiltInTour::pictures())
        if (name.rfind("5-scene-", 0) == 0) scenes.push_back(name);
    ASSERT_EQ(scenes.size(), std::size_t(primer::PrimerNumbers::kSceneLayers));
    for (std::size_t i = 0; i < scenes.size(); ++i) {
        TourPicture a(dir.path("pictures/" + scenes[i]));
        TourPicture b(dir.path("pictures/" + scenes[(i + 1) % scenes.size()]));
        int differing = 0;
        for (int y = 0; y < h; y += 16)
            for (int x = 0; x < w; x += 16) differing += a.brightness(x, y) != b.brightness(x, y);
        EXPECT_GT(differing, 20) << scenes[i] << " looks like the next scene";
    }

    // The read-through screen: after the slider's drag the rows inside the table's window
    // have moved on, while a band just above the window, where the rows of earlier passages
    // would reach without clipping, is the same; the progress image fills the track up to
    // the thumb.
    TourPicture readStart(dir.path("pictures/6-readthrough.png"));
    TourPicture readMoved(dir.path("pictures/7-readthrough-slider.png"));
    int inside = 0, above = 0;
    for (int x = int(150 * sx); x < int(874 * sx); x += 4)
        for (int y = int(H - 530 * sy) + 2; y < int(H - 180 * sy) - 2; y += 4)
            inside += std::abs(readStart.brightness(x, y) - readMoved.brightness(x, y)) > 30;
    // Left of the title panel, up to 170 above the window: the row across the window's
    // top edge would show its text there.
    for (int x = int(150 * sx); x < int(228 * sx); x += 2)
        for (int y = int(H - 700 * sy); y < int(H - 530 * sy) - 1; y += 2)
            above += readStart.brightness(x, y) != readMoved.brightness(x, y);
    EXPECT_GT(inside, 50) << "the rows follow the slider";
    EXPECT_EQ(above, 0) << "rows are clipped to the table's window";
    int fillX = int((270.75f + 480 * 0.25f) * sx), fillY = int(H - (83.725f - 12) * sy);
    EXPECT_NE(readStart.brightness(fillX, fillY), readMoved.brightness(fillX, fillY))
        << "the progress image shows up to the thumb";

    // The reading screen: the record button has grown in its pulse (the bar behind its
    // resting edge is covered), and the busy message's dialog stands over the middle.
    TourPicture reading(dir.path("pictures/4a-reading-passage8.png"));
    TourPicture recording(dir.path("pictures/4b-reading-recording.png"));
    TourPicture busy(dir.path("pictures/4c-reading-busy.png"));
    int edgeX = int(570 * sx + 40 + 3), edgeY = int(H - 265.65f * sy);
    EXPECT_NE(reading.brightness(edgeX, edgeY), recording.brightness(edgeX, edgeY))
        << "the record button pulses";
    int changed = 0;
    for (int y = h * 2 / 5; y < h * 3 / 5; y += 4)
        for (int x = w * 2 / 5; x < w * 3 / 5; x += 4)
            changed += std::abs(busy.brightness(x, y) - recording.brightness(x, y)) > 30;
    EXPECT_GT(changed, 300) << "the dialog is up";
}

// Relative luminance of an sRGB colour, as contrast ratios are defined on it.
double luminance(Rgb c) {
    // A channel's linear value, worked out once for each of its 256 levels.
    static const std::array<double, 256> linear = [] {
        std::array<double, 256> t{};
        for (int v = 0; v < 256; ++v) {
            double x = v / 255.0;
            t[std::size_t(v)] = x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        }
        return t;
    }();
    auto at = [](int v) { return linear[std::size_t(std::clamp(v, 0, 255))]; };
    return 0.2126 * at(c.r) + 0.7152 * at(c.g) + 0.0722 * at(c.b);
}

struct Contrast {
    double ratio = 21;  // of white text over the brightest spot
    int x = 0, y = 0;   // where that spot is
};

// The lowest contrast that white text would have anywhere in `area`. Where the picture
// shows text already, `seeThrough` > 0 takes at each point the darkest pixel within that
// many pixels instead: glyph strokes are thinner than that, so what is left is what lies
// behind them.
Contrast contrastOfWhiteText(SDL_Surface* s, SDL_Rect area, int seeThrough = 0) {
    Contrast worst;
    for (int y = area.y; y < area.y + area.h; ++y)
        for (int x = area.x; x < area.x + area.w; ++x) {
            double l = 1;
            for (int j = -seeThrough; j <= seeThrough; ++j)
                for (int i = -seeThrough; i <= seeThrough; ++i)
                    l = std::min(l, luminance(pixel(s, x + i, y + j)));
            double ratio = 1.05 / (l + 0.05);
            if (ratio < worst.ratio) worst = {ratio, x, y};
        }
    return worst;
}

// The passage text (white, 25 px) reads over every scene layer where its box lies (at least
// 3:1, for large text), and the read-through's rows (white, 20 px) over the backdrop, the
// clouds and the mountains behind the table's window (at least 4.5:1).
TEST_P(Tour, WhiteTextStandsOutFromThePicturesBehindIt) {
    TempDir dir;
    ASSERT_NO_FATAL_FAILURE(takeTour(dir));
    SDL_Rect textBox = viewRect(187, 350, 650, 300), table = viewRect(150, 180, 724, 350);
    for (const std::string& name : driver::BuiltInTour::pictures()) {
        if (name.rfind("5-scene-", 0) != 0) continue;
        TourPicture scene(dir.path("pictures/" + name));
        ASSERT_TRUE(scene.surface()) << name;
        Contrast c = contrastOfWhiteText(scene.surface(), textBox);
        EXPECT_GE(c.ratio, 3.0) << name << " at " << c.x << "," << c.y;
    }
    for (const char* name : {"6-readthrough.png", "7-readthrough-slider.png"}) {
        TourPicture rows(dir.path(std::string("pictures/") + name));
        ASSERT_TRUE(rows.surface()) << name;
        Contrast c = contrastOfWhiteText(rows.surface(), table, 2);
        EXPECT_GE(c.ratio, 4.5) << name << " at " << c.x << "," << c.y;
    }
}

// The passage text reads over every scene at every moment, not only where the tour catches
// it: each scene alone, its idle loops sampled every second for 40 s (its random wanders
// reach the far ends of their boxes over several legs; the crossings go from edge to edge).
TEST(SceneContrast, WhiteTextReadsOverTheMovingPicturesAtManyMoments) {
    TempDir dir;
    desktop::DesktopOptions o = offscreenOptions(PRIMER_TEST_ASSETS);
    o.seed = 5;
    std::string error;
    auto p = desktop::DesktopPlatform::create(o, error);
    ASSERT_TRUE(p) << error;
    engine::Engine& e = p->engine();
    e.director().setFrameSize(p->surfaceSize());
    e.settings().setFloat("WIDTH", 1);
    e.settings().setFloat("HEIGHT", 1);
    const SDL_Rect textBox{188, 119, 648, 298};  // design x 187 to 837, y 350 to 650, inside
    for (int n = 1; n <= primer::PrimerNumbers::kSceneLayers; ++n) {
        e.director().runWithScene(primer::createSceneLayerScene(e, n));
        Contrast worst;
        double at = 0;
        for (int second = 1; second <= 40; ++second) {
            for (int step = 0; step < 4; ++step) p->advance(0.25f);
            Contrast c = contrastOfWhiteText(drawAndCapture(*p), textBox);
            if (c.ratio < worst.ratio) worst = c, at = second;
        }
        EXPECT_GE(worst.ratio, 3.0)
            << "scene " << n << " at " << at << " s, " << worst.x << "," << worst.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Surfaces, Tour,
                         ::testing::Values(TourSurface{1024, 768}, TourSurface{800, 480}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

struct RunResult {
    int code = -1;
    std::string err;
};

RunResult primer(std::vector<std::string> args, const TempDir& dir) {
    for (const char* a : {"--assets", PRIMER_TEST_ASSETS}) args.push_back(a);
    args.push_back("--settings");
    args.push_back(dir.path("settings"));
    std::ostringstream out, err;
    int code = driver::Driver(out, err).run(args);
    return {code, err.str()};
}

TEST(WindowRun, AScriptInAWindowSavesItsScreenshots) {
    TempDir dir;
    ScopedNoDisplay offscreen;
    std::ofstream(dir.path("s.txt")) << "wait 0.5\nscreenshot " << dir.path("shot.png") << "\n";
    RunResult r = primer(
        {"--script", dir.path("s.txt"), "--size", "800x480", "--trace", dir.path("trace.txt")},
        dir);
    ASSERT_EQ(r.code, 0) << r.err;
    TourPicture shot(dir.path("shot.png"));
    EXPECT_EQ(shot.width(), 800);
    EXPECT_EQ(shot.height(), 480);
}

TEST(WindowRun, WithNothingToPlayAndNoDisplayItRunsTheWalkHeadless) {
    TempDir dir;
    ScopedNoDisplay offscreen;
    RunResult r = primer({"--trace", dir.path("trace.txt")}, dir);
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.err.find("primer: no window (no display); running headless"), std::string::npos)
        << r.err;
    std::ifstream trace(dir.path("trace.txt"));
    std::string text((std::istreambuf_iterator<char>(trace)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(" probe 4/3 "), std::string::npos);
}

TEST(WindowRun, SeedAndTourMakeTheRandomSourceRepeatable) {
    TempDir dir;
    ScopedNoDisplay offscreen;
    auto draws = [&](driver::Options o) {
        o.assetDir = PRIMER_TEST_ASSETS;
        o.settingsPath = dir.path("settings");
        std::string why;
        auto target = driver::DesktopTarget::create(o, nullptr, false, why);
        std::vector<std::uint32_t> values;
        for (int i = 0; target && i < 4; ++i) values.push_back(target->engine().random().next());
        return values;
    };
    auto seeded = [](std::uint32_t seed) {
        engine::SeededRandom r(seed);
        std::vector<std::uint32_t> values;
        for (int i = 0; i < 4; ++i) values.push_back(r.next());
        return values;
    };
    driver::Options withSeed, tour, plain;
    withSeed.seed = 7;
    withSeed.seedGiven = true;
    tour.tourDir = dir.path("t");
    EXPECT_EQ(draws(withSeed), seeded(7));
    EXPECT_EQ(draws(tour), seeded(1));
    EXPECT_NE(draws(plain), seeded(1)) << "a person playing gets the system's chances";
}

TEST(WindowRun, TheTourTakesNoScriptAndNeedsAWindow) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--tour", dir.path("t"), "--headless"}, "--tour takes pictures of a window"},
        {{"--tour", dir.path("t"), "--script", dir.path("s.txt")}, "--tour plays its own script"},
    };
    for (const Case& c : cases) {
        RunResult r = primer(c.args, dir);
        EXPECT_EQ(r.code, driver::Driver::kUsageError);
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path("t")));
}

TEST(WindowRun, TheTourNamesThePicturesItCouldNotSaveAndFails) {
    TempDir dir;
    ScopedNoDisplay offscreen;
    std::string pictures = dir.path("pictures");
    // One picture's name taken by a folder; and the disk is full past 100 KiB a file (as
    // root a read-only folder stops nothing, so the limit stands in for a full disk).
    std::filesystem::create_directories(pictures + "/1-home.png");
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit limit = old;
    limit.rlim_cur = 100 << 10;
    auto previous = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &limit);
    RunResult r = primer({"--tour", pictures, "--size", "800x480"}, dir);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);

    EXPECT_EQ(r.code, driver::Driver::kPicturesNotSaved);
    EXPECT_EQ(r.err.find("tour screenshots in"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(" tour screenshots not saved in " + pictures +
                         ": 1-home.png (Is a directory) 2-chapters-page0.png (File too large)"),
              std::string::npos)
        << r.err;
    int saved = 0;
    for (const std::string& name : driver::BuiltInTour::pictures()) {
        SCOPED_TRACE(name);
        bool named = r.err.find(" " + name + " (") != std::string::npos;
        if (name == "1-home.png") continue;
        // Each picture is either whole or named and gone: none is left cut.
        EXPECT_NE(named, std::filesystem::exists(pictures + "/" + name));
        if (named) continue;
        TourPicture p(pictures + "/" + name);
        EXPECT_EQ(p.width(), 800);
        ++saved;
    }
    EXPECT_GT(saved, 0) << "the small pictures fit";
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
