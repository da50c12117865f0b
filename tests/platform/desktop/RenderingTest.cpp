// Pixels of small engine scenes drawn by the SDL renderer (software, offscreen), probed
// where the scene graph's placement decides their colour.
#if PRIMER_HAVE_DESKTOP

#include <gtest/gtest.h>

#include "app/design/DesignSpace.h"
#include "engine/core/Scene.h"
#include "engine/core/Sprite.h"
#include "tests/platform/desktop/DesktopTestKit.h"

using namespace desktoptest;
using engine::Vec2;

namespace {

// Clips its children to its own box, as the scroll view does.
class ClipNode : public engine::Node {
  protected:
    void visitChildren(engine::Renderer& r, const engine::AffineTransform& world) override {
        r.pushClip(world.applyToRect({0, 0, contentSize().width, contentSize().height}));
        Node::visitChildren(r, world);
        r.popClip();
    }
};

class Rendering : public ::testing::Test {
  protected:
    void SetUp() override {
        writeImage(dir.path("quad.png"), 80, 40, {}, true);
        writeImage(dir.path("white.png"), 64, 64, kWhite);
    }
    void open(int w = 1024, int h = 768) {
        platform = offscreen(dir.path(), w, h, &trace);
        ASSERT_TRUE(platform);
        scene = engine::Scene::create(platform->engine(), "Test");
        platform->engine().director().runWithScene(scene);
        platform->advance(1.0f / 60);
    }
    engine::RefPtr<engine::Sprite> sprite(const std::string& file) {
        return engine::Sprite::create(platform->engine(), file);
    }
    // A white sprite stretched over the whole surface.
    void whiteBackground() {
        auto bg = sprite("white.png");
        bg->setAnchorPoint({0, 0});
        engine::Size s = platform->engine().director().winSize();
        bg->setScale(s.width / 64, s.height / 64);
        scene->addChild(bg, -10);
    }
    SDL_Surface* capture() { return drawAndCapture(*platform); }
    void TearDown() override {
        scene.reset();
        platform.reset();
    }

    TempDir dir;
    RecordingTrace trace;
    std::unique_ptr<desktop::DesktopPlatform> platform;
    engine::RefPtr<engine::Scene> scene;
};

struct SurfaceCase {
    int w, h;
};

void PrintTo(const SurfaceCase& c, std::ostream* os) {
    *os << c.w << "x" << c.h;
}

class CornerPlacement : public Rendering, public ::testing::WithParamInterface<SurfaceCase> {};

TEST_P(CornerPlacement, TopLeftCornerLandsOnTheScaledDesignPoint) {
    auto [w, h] = GetParam();
    open(w, h);
    primer::DesignSpace space{w / 1024.0f, h / 768.0f};
    auto s = sprite("quad.png");
    space.placeCorner(*s, {100, 700});
    scene->addChild(s);
    SDL_Surface* f = capture();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->w, w);
    ASSERT_EQ(f->h, h);
    // Design (100, 700) with y up is this view point; the image is 80 x 40 design units.
    float left = 100 * space.sx, top = h - 700 * space.sy;
    float right = left + 80 * space.sx, bottom = top + 40 * space.sy;
    auto at = [&](float x, float y) { return pixel(f, int(std::floor(x)), int(std::floor(y))); };
    EXPECT_EQ(at(left + 2, top + 2), kRed);
    EXPECT_EQ(at(right - 3, top + 2), kGreen);
    EXPECT_EQ(at(left + 2, bottom - 3), kBlue);
    EXPECT_EQ(at(right - 3, bottom - 3), kYellow);
    EXPECT_EQ(at(left - 2, top + 2), kBlack);
    EXPECT_EQ(at(left + 2, top - 2), kBlack);
    EXPECT_EQ(at(right + 2, bottom - 3), kBlack);
    EXPECT_EQ(at(left + 2, bottom + 2), kBlack);
    EXPECT_EQ(platform->renderer().counts().copies, 1);
}

INSTANTIATE_TEST_SUITE_P(Surfaces, CornerPlacement,
                         ::testing::Values(SurfaceCase{1024, 768}, SurfaceCase{800, 480}),
                         [](const auto& info) {
                             return std::to_string(info.param.w) + "x" +
                                    std::to_string(info.param.h);
                         });

// A centred 80 x 40 sprite at view (200, 200): the colour found a little inside each
// corner of its drawn box, after a mirror or a turn.
struct TurnCase {
    const char* name;
    bool flipX, flipY;
    float rotation;
    Rgb topLeft, topRight, bottomLeft, bottomRight;
};

void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.name;
}

class Turned : public Rendering, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(Turned, QuartersLandWhereTheTransformPutsThem) {
    const TurnCase& c = GetParam();
    open();
    auto s = sprite("quad.png");
    s->setPosition(200, 768 - 200);
    s->setFlipX(c.flipX);
    s->setFlipY(c.flipY);
    s->setRotation(c.rotation);
    scene->addChild(s);
    SDL_Surface* f = capture();
    bool upright = std::fmod(std::fabs(c.rotation), 180.0f) == 0;
    int hw = upright ? 40 : 20, hh = upright ? 20 : 40;
    EXPECT_EQ(pixel(f, 200 - hw + 3, 200 - hh + 3), c.topLeft);
    EXPECT_EQ(pixel(f, 200 + hw - 4, 200 - hh + 3), c.topRight);
    EXPECT_EQ(pixel(f, 200 - hw + 3, 200 + hh - 4), c.bottomLeft);
    EXPECT_EQ(pixel(f, 200 + hw - 4, 200 + hh - 4), c.bottomRight);
    EXPECT_EQ(pixel(f, 200 + hw + 2, 200), kBlack);
    EXPECT_EQ(pixel(f, 200, 200 + hh + 2), kBlack);
    // Turns and mirrors are rectangle copies, never the slow mesh.
    EXPECT_EQ(platform->renderer().counts().meshes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Turned,
    ::testing::Values(TurnCase{"Plain", false, false, 0, kRed, kGreen, kBlue, kYellow},
                      TurnCase{"FlipX", true, false, 0, kGreen, kRed, kYellow, kBlue},
                      TurnCase{"FlipY", false, true, 0, kBlue, kYellow, kRed, kGreen},
                      TurnCase{"Clockwise90", false, false, 90, kBlue, kRed, kYellow, kGreen},
                      TurnCase{"Anticlockwise90", false, false, -90, kGreen, kYellow, kRed, kBlue},
                      TurnCase{"Half", false, false, 180, kYellow, kBlue, kGreen, kRed},
                      TurnCase{"FlipXClockwise90", true, false, 90, kYellow, kGreen, kBlue, kRed}),
    [](const auto& info) { return std::string(info.param.name); });

using SurfacePtr = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// More turned copies in one frame than the painter keeps turned pictures: the later ones take
// the earlier ones' places in turn, and every copy still shows its own turn, as SDL's.
TEST_F(Rendering, MoreTurnedCopiesThanAreKeptEachShowTheirOwnTurn) {
    open();
    whiteBackground();
    const int count = int(desktop::SdlPainter::kKeptTurns) + 3;
    for (int i = 0; i < count; ++i) {
        auto s = sprite("quad.png");
        s->setPosition(60 + 90 * float(i % 6), 768 - 80 - 120 * float(i / 6));
        s->setRotation(10 + 7 * float(i));
        scene->addChild(s);
    }
    SurfacePtr fast(SDL_DuplicateSurface(capture()), SDL_FreeSurface);
    ASSERT_TRUE(fast);
    EXPECT_EQ(platform->renderer().counts().turnedHere, count);
    platform->renderer().setFastPaths(false);
    SDL_Surface* plain = capture();
    ASSERT_TRUE(plain);
    EXPECT_EQ(platform->renderer().counts().turnedHere, 0);
    int worst = 0;
    for (int y = 0; y < plain->h; ++y)
        for (int x = 0; x < plain->w; ++x) {
            Rgb a = pixel(fast.get(), x, y), b = pixel(plain, x, y);
            worst =
                std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
        }
    EXPECT_LE(worst, 2) << "levels apart from SDL's turned copies";
}

TEST_F(Rendering, SkewFromATurnInsideAStretchIsDrawnAsAMesh) {
    open();
    // A parent stretched 2:1 around a child turned by 45 degrees: the child's corners are
    // no longer right angles.
    auto parent = engine::Node::create();
    parent->setScale(2, 1);
    parent->setPosition(300, 768 - 300);
    auto s = sprite("white.png");
    s->setRotation(45);
    parent->addChild(s);
    scene->addChild(parent);
    SDL_Surface* f = capture();
    EXPECT_EQ(platform->renderer().counts().meshes, 1);
    EXPECT_EQ(platform->renderer().counts().turned, 0);
    // The rhombus reaches about 90 px left and right of its centre and 45 px up and down.
    EXPECT_EQ(pixel(f, 300, 300), kWhite);
    EXPECT_EQ(pixel(f, 300 + 80, 300), kWhite);
    EXPECT_EQ(pixel(f, 300, 300 - 40), kWhite);
    EXPECT_EQ(pixel(f, 300 + 60, 300 - 35), kBlack);  // outside the slanted edge
}

TEST_F(Rendering, OpacityAndTintBlendOverWhatIsBelow) {
    open();
    whiteBackground();
    auto s = sprite("white.png");
    s->setPosition(100, 668);
    s->setColor({255, 0, 0});
    s->setOpacity(128);
    scene->addChild(s);
    SDL_Surface* f = capture();
    // Red at half strength over white.
    EXPECT_TRUE(near(pixel(f, 100, 100), {255, 127, 127}, 2)) << pixel(f, 100, 100);
    EXPECT_EQ(pixel(f, 10, 10), kWhite);
}

TEST_F(Rendering, LaterChildrenAndHigherZDrawOnTop) {
    open();
    auto low = sprite("quad.png"), high = sprite("white.png");
    low->setPosition(100, 668);
    high->setPosition(100, 668);
    scene->addChild(high, 1);
    scene->addChild(low, 0);
    EXPECT_EQ(pixel(capture(), 100, 100), kWhite);
}

TEST_F(Rendering, FadeIsHalfDarkAtAQuarterAndBlackAtTheMiddle) {
    open();
    whiteBackground();
    auto& director = platform->engine().director();
    auto next = engine::Scene::create(platform->engine(), "Next");
    director.replaceScene(next, 1.0f);
    platform->advance(1.0f / 60);  // the fade starts, at 0 s
    for (int i = 0; i < 15; ++i) platform->advance(1.0f / 60);
    // A quarter of the way: the old scene under black at half strength.
    SDL_Surface* f = capture();
    EXPECT_TRUE(near(pixel(f, 512, 384), {127, 127, 127}, 3)) << pixel(f, 512, 384);
    for (int i = 0; i < 15; ++i) platform->advance(1.0f / 60);
    EXPECT_EQ(pixel(capture(), 512, 384), kBlack);
    EXPECT_TRUE(director.isInTransition());
}

TEST_F(Rendering, ClipCutsChildrenAtTheViewEdgeAndNestedClipsNarrow) {
    open();
    // A 200 x 100 window at view (100, 100)-(300, 200) over a sprite four times its size.
    auto clip = engine::makeRef<ClipNode>();
    clip->setContentSize({200, 100});
    clip->setPosition(100, 768 - 200);
    auto big = sprite("white.png");
    big->setAnchorPoint({0, 0});
    big->setScale(10);
    big->setPosition(-100, -100);
    clip->addChild(big);
    scene->addChild(clip);
    SDL_Surface* f = capture();
    EXPECT_EQ(pixel(f, 100, 100), kWhite);
    EXPECT_EQ(pixel(f, 299, 199), kWhite);
    EXPECT_EQ(pixel(f, 99, 150), kBlack);
    EXPECT_EQ(pixel(f, 300, 150), kBlack);
    EXPECT_EQ(pixel(f, 150, 99), kBlack);
    EXPECT_EQ(pixel(f, 150, 200), kBlack);

    // A second window half inside the first only shows where both are.
    auto inner = engine::makeRef<ClipNode>();
    inner->setContentSize({200, 100});
    inner->setPosition(100, 50);  // in the outer's space: view x 200-400, y 50-150
    auto big2 = sprite("quad.png");
    big2->setAnchorPoint({0, 0});
    big2->setScale(10);
    big2->setPosition(-450, -50);  // its yellow quarter covers the inner window
    inner->addChild(big2);
    clip->addChild(inner);
    f = capture();
    EXPECT_EQ(pixel(f, 250, 120), kYellow);
    EXPECT_EQ(pixel(f, 305, 120), kBlack);  // inside the inner window, outside the outer
    EXPECT_EQ(pixel(f, 250, 160), kWhite);  // the outer window, below the inner one
    // After the windows the clip is gone again.
    auto after = sprite("white.png");
    after->setPosition(900, 700);
    scene->addChild(after);
    EXPECT_EQ(pixel(capture(), 900, 68), kWhite);
}

TEST_F(Rendering, AClipOfNoSizeShowsNothing) {
    open();
    auto clip = engine::makeRef<ClipNode>();
    clip->setContentSize({0, 100});
    clip->setPosition(100, 100);
    auto big = sprite("white.png");
    big->setScale(20);
    clip->addChild(big);
    scene->addChild(clip);
    SDL_Surface* f = capture();
    EXPECT_EQ(pixel(f, 100, 668), kBlack);
    EXPECT_EQ(platform->renderer().counts().skipped, 1);
}

TEST_F(Rendering, MissingImageIsAnEmptySpriteAndOneLogLine) {
    open();
    auto s = sprite("nowhere.png");
    auto again = sprite("nowhere.png");
    EXPECT_EQ(s->contentSize(), engine::Size());
    scene->addChild(s);
    EXPECT_EQ(pixel(capture(), 512, 384), kBlack);
    EXPECT_EQ(trace.count("log image not found: nowhere.png"), 1);
}

TEST_F(Rendering, ScreenshotWritesThePngOfTheCurrentFrame) {
    open(800, 480);
    auto s = sprite("quad.png");
    s->setAnchorPoint({0, 1});
    s->setPosition(0, 480);
    scene->addChild(s);
    std::string why;
    ASSERT_TRUE(platform->screenshot(dir.path("shot.png"), why)) << why;
    SDL_Surface* png = IMG_Load(dir.path("shot.png").c_str());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 800);
    EXPECT_EQ(png->h, 480);
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
    EXPECT_EQ(pixel(argb, 5, 5), kRed);
    EXPECT_EQ(pixel(argb, 75, 35), kYellow);
    SDL_FreeSurface(argb);
    SDL_FreeSurface(png);
    EXPECT_FALSE(platform->screenshot(dir.path("no/such/folder/shot.png"), why));
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
