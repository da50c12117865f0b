// The desktop backends decode images, sounds and fonts from the bytes that the asset
// store hands over; a store without file paths (an app package) serves them all.
#if PRIMER_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/assets/DirectoryAssets.h"
#include "platform/desktop/FontLocator.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/desktop/SdlImageLoader.h"
#include "platform/desktop/SdlTextRenderer.h"
#include "tests/platform/desktop/DesktopTestKit.h"
#include "tests/support/MemoryAssets.h"

using namespace desktoptest;

namespace {

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A software renderer over a plain surface: no window, no video driver.
struct SurfaceRenderer {
    SurfaceRenderer()
        : surface(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888)),
          renderer(SDL_CreateSoftwareRenderer(surface), SDL_DestroyRenderer) {}
    ~SurfaceRenderer() {
        renderer.reset();
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface;
    std::shared_ptr<SDL_Renderer> renderer;
};

class AssetBytes : public ::testing::Test {
  protected:
    void SetUp() override {
        writeImage(dir.path("quarters.png"), 8, 6, kRed, true);
        writeTone(dir.path("tone.wav"), 0.5);
        memory.files["quarters.png"] = slurp(dir.path("quarters.png"));
        memory.files["tone.wav"] = slurp(dir.path("tone.wav"));
    }
    TempDir dir;
    testsupport::MemoryAssets memory;
    RecordingLog log;
};

TEST_F(AssetBytes, ImagesDecodeFromBytesAndJunkIsRefused) {
    SurfaceRenderer target;
    ASSERT_TRUE(target.renderer) << SDL_GetError();
    desktop::SdlImageLoader images(target.renderer);
    auto texture = images.load("quarters.png", memory.files["quarters.png"]);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 8);
    EXPECT_EQ(texture->height(), 6);
    EXPECT_FALSE(images.load("junk.png", "not an image"));
    EXPECT_FALSE(images.load("empty.png", ""));
}

TEST_F(AssetBytes, EffectsAndStreamedMusicPlayFromAStoreWithoutPaths) {
    desktop::SdlAudio audio(memory, log, "dummy");
    audio.playMusic("tone.wav", true);
    std::uint32_t id = audio.playEffect("tone.wav", false);
    // The music is streamed from bytes the store handed over once: the mixer thread keeps
    // reading them while the test waits (the sanitizer build sees a freed buffer).
    SDL_Delay(150);
    EXPECT_TRUE(audio.isMusicPlaying());
    EXPECT_TRUE(audio.isEffectPlaying(id));
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(AssetBytes, AnAssetFontIsOpenedFromItsBytes) {
    engine::DirectoryAssets none({"/nonexistent"});
    auto system = desktop::FontLocator(none).find("sans-serif", "a");
    ASSERT_TRUE(system);
    memory.files["fzkt.TTF"] = slurp(system->file);
    SurfaceRenderer target;
    desktop::SdlTextRenderer text(target.renderer, memory, log);
    engine::TextStyle style;
    style.font = "fzkt.TTF";
    // Two sizes of one asset font share its bytes; both draw.
    for (float size : {20.0f, 31.0f}) {
        style.fontSize = size;
        SDL_Surface* s = text.renderSurface("ab", style);
        ASSERT_NE(s, nullptr) << size;
        EXPECT_GE(s->h, int(size)) << size;
        SDL_FreeSurface(s);
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
