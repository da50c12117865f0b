/*
 * Drives the cache of pre-scaled pictures directly on a small software renderer, then through a
 * whole platform window. A test frame starts with beginFrame(), and each find() after it asks for
 * one texture at one target size; a null texture means that no scaled copy is available in that
 * frame. The order of frames and requests is the input here: it decides what gets built, what
 * counts as in use and what is dropped. The window test reads the same behaviour from the
 * renderer's per-frame counts.
 */
#if PRIMER_HAVE_DESKTOP

#include "platform/desktop/ScaledTextureCache.h"

#include <gtest/gtest.h>

#include "app/shell/Launcher.h"
#include "platform/desktop/SdlTexture.h"
#include "screens/home/Home.h"
#include "tests/platform/desktop/DesktopTestKit.h"

using desktop::ScaledTextureCache;
using namespace desktoptest;

namespace {

// A software renderer on a plain surface and pictures for it.
struct Canvas {
    Canvas() {
        target.reset(SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888));
        renderer.reset(SDL_CreateSoftwareRenderer(target.get()), SDL_DestroyRenderer);
    }
    engine::RefPtr<desktop::SdlTexture> picture() {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, 0xFF336699);
        auto t = desktop::SdlTexture::fromSurface(renderer, s, "picture");
        SDL_FreeSurface(s);
        return t;
    }
    // Every request takes the whole 8x8 picture, so requests for one texture differ by target size
    // alone. With the default height a copy costs width * 10 * 4 bytes, which the budget test
    // counts on.
    ScaledTextureCache::Found find(ScaledTextureCache& cache, const desktop::SdlTexture& t,
                                   int width, int height = 10) {
        return cache.find(renderer.get(), t, t.handle(), SDL_Rect{0, 0, 8, 8}, width, height);
    }
    // Declared before the renderer and so destroyed after it: a software renderer draws into this
    // surface but does not own it.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> target{nullptr, SDL_FreeSurface};
    std::shared_ptr<SDL_Renderer> renderer;
};

TEST(ScaledTextureCache, ScalesAPictureAskedForInTwoFramesRunningOnly) {
    Canvas c;
    ASSERT_TRUE(c.renderer);
    auto t = c.picture();
    ScaledTextureCache cache;
    cache.beginFrame();
    EXPECT_EQ(c.find(cache, *t, 20).texture, nullptr) << "first asked";
    cache.beginFrame();
    ScaledTextureCache::Found built = c.find(cache, *t, 20);
    ASSERT_NE(built.texture, nullptr) << "asked again in the next frame";
    EXPECT_TRUE(built.built);
    // The texture itself must have the target size, not the 8x8 of its source.
    int w = 0, h = 0;
    SDL_QueryTexture(built.texture, nullptr, nullptr, &w, &h);
    EXPECT_EQ(std::pair(w, h), std::pair(20, 10));
    cache.beginFrame();
    ScaledTextureCache::Found again = c.find(cache, *t, 20);
    EXPECT_EQ(again.texture, built.texture);
    EXPECT_FALSE(again.built);

    // A size that changes in every frame (a zoom) is never scaled, nor one asked for in
    // frames with a gap between them.
    for (int frame = 0; frame < 10; ++frame) {
        cache.beginFrame();
        EXPECT_EQ(c.find(cache, *t, 30 + frame).texture, nullptr) << frame;
        // Asked for in frames 0, 2, 4, 6 and 8, so the frame just before never asked for it.
        if (frame % 2 == 0) {
            EXPECT_EQ(c.find(cache, *t, 10, 50).texture, nullptr) << frame;
        }
    }
    // The one entry is still the 20x10 copy: it outlives ten frames without a request, and refused
    // sizes add nothing.
    EXPECT_EQ(cache.size(), 1u);
}

TEST(ScaledTextureCache, KeepsToItsBudgetDroppingTheLeastRecentlyUsedButNoneInUse) {
    Canvas c;
    ASSERT_TRUE(c.renderer);
    auto t = c.picture();
    ScaledTextureCache cache(2 * 20 * 10 * 4);  // two pictures of 20x10
    // Asks in two frames running, the least that gets a copy built. Both frames also age every
    // picture that is not asked for in them.
    auto twice = [&](int width) {
        cache.beginFrame();
        (void)c.find(cache, *t, width);
        cache.beginFrame();
        return c.find(cache, *t, width).texture != nullptr;
    };
    ASSERT_TRUE(twice(20));
    EXPECT_TRUE(twice(19));
    EXPECT_EQ(cache.size(), 2u);
    cache.beginFrame();
    EXPECT_NE(c.find(cache, *t, 20).texture, nullptr);  // 19 is now the least recently used
    // The copies of 20 and 19 take 800 + 760 = 1560 of 1600 bytes. Another 720 for 18 does not fit
    // until 19 goes, which leaves 1520.
    EXPECT_TRUE(twice(18));
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_LE(cache.bytes(), cache.budget());
    cache.beginFrame();
    EXPECT_NE(c.find(cache, *t, 20).texture, nullptr) << "kept";
    EXPECT_EQ(c.find(cache, *t, 19).texture, nullptr) << "dropped, so asked anew";

    // In one frame: both pictures in use, so a third waits rather than push one out.
    cache.beginFrame();
    (void)c.find(cache, *t, 17);
    // This is the second frame running for 17, so only the budget can refuse it: 1520 + 680 is
    // over 1600. 20 and 18 must be asked for first, to be in use by then.
    cache.beginFrame();
    EXPECT_NE(c.find(cache, *t, 20).texture, nullptr);
    EXPECT_NE(c.find(cache, *t, 18).texture, nullptr);
    EXPECT_EQ(c.find(cache, *t, 17).texture, nullptr);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(c.find(cache, *t, 200, 200).texture, nullptr) << "larger than the budget";
}

TEST(ScaledTextureCache, LetsAPictureGoWithItsTexture) {
    Canvas c;
    ASSERT_TRUE(c.renderer);
    auto kept = c.picture(), dropped = c.picture();
    ScaledTextureCache cache;
    for (int frame = 0; frame < 2; ++frame) {
        cache.beginFrame();
        (void)c.find(cache, *kept, 20);
        (void)c.find(cache, *dropped, 20);
    }
    ASSERT_EQ(cache.size(), 2u);
    // One reference is the test's and one the cache's, however many frames asked.
    EXPECT_EQ(dropped->refCount(), 2u) << "the cache holds the texture it scaled";
    dropped.reset();
    // The cache's reference is now the last one, and the start of a frame is where such an entry
    // is released.
    cache.beginFrame();
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.bytes(), 20u * 10 * 4);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
    EXPECT_EQ(kept->refCount(), 1u);
}

// In a window: the home screen's pictures are scaled for a scaled window, let go when the
// window takes another size, and not scaled at all at the surface's own size or without
// fast paths.
TEST(ScaledTextureCache, FollowsTheWindowsSize) {
    std::string error;
    auto p = desktop::DesktopPlatform::create(offscreenOptions(PRIMER_TEST_ASSETS), error);
    ASSERT_TRUE(p) << error;
    primer::Launcher launcher(p->engine());
    launcher.rendererInit(1024, 768);
    // 988/1024 and 741/768 are both about 0.965, so the picture shrinks evenly.
    SDL_SetWindowSize(p->window(), 988, 741);
    for (int i = 0; i < 180; ++i) p->advance(1.0f / 60);
    EXPECT_GT(p->renderer().scaledTextures().size(), 0u);
    EXPECT_GT(p->renderer().counts().prescaled, 0);
    SDL_SetWindowSize(p->window(), 1024, 768);
    p->advance(1.0f / 60);
    EXPECT_EQ(p->renderer().scaledTextures().size(), 0u);
    // Three frames are more than the two a copy needs, so a zero count means that scaling is not
    // wanted, not that it is still to come.
    for (int i = 0; i < 3; ++i) p->advance(1.0f / 60);
    EXPECT_EQ(p->renderer().counts().prescaled, 0) << "unscaled";
    SDL_SetWindowSize(p->window(), 1920, 1080);
    for (int i = 0; i < 3; ++i) p->advance(1.0f / 60);
    EXPECT_GT(p->renderer().counts().prescaled, 0);
    p->renderer().setFastPaths(false);
    p->advance(1.0f / 60);
    EXPECT_EQ(p->renderer().counts().prescaled, 0) << "plain";
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
