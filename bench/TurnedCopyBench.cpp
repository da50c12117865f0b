// One turned copy on SDL's software renderer, the way SDL draws it (SDL_RenderCopyExF,
// which builds the turned picture in surfaces of its own every time) against the way the
// painter draws it (TurnedCopy into a kept streaming texture, copied blended in bands),
// run in turns: BM_TurnedCopyVsSdl/<size> reports both per copy and their ratio. Sizes:
// 0 the willow of scene 7 (120x300), 1 the boat (160x120), 2 a bird of scene 3 (40x30).
#if PRIMER_HAVE_DESKTOP

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "bench/SideBySide.h"
#include "platform/desktop/TurnedCopy.h"

namespace {

using desktop::TurnedCopy;

struct Sprite {
    int width, height;
    double degrees;
};
constexpr Sprite kSprites[] = {{120, 300, 33.14}, {160, 120, -2.4}, {40, 30, -56.8}};

void BM_TurnedCopyVsSdl(benchmark::State& state) {
    const Sprite& sprite = kSprites[state.range(0)];
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormat(0, 1024, 768, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* r = frame ? SDL_CreateSoftwareRenderer(frame) : nullptr;
    if (!r) return state.SkipWithError("no software renderer");
    std::mt19937 random(1);
    std::vector<std::uint32_t> pixels(std::size_t(sprite.width) * std::size_t(sprite.height));
    for (auto& p : pixels) p = random() | 0xFF000000u;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.data(), sprite.width, sprite.height, 32, sprite.width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(r, picture);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // Room for the box at any angle: the diagonal, rounded up to even, either way.
    int most = 2 * (int(std::hypot(sprite.width, sprite.height) / 2) + 1);
    SDL_Texture* scratch =
        SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, most, most);
    SDL_SetTextureBlendMode(scratch, SDL_BLENDMODE_BLEND);
    std::vector<TurnedCopy::Span> spans(static_cast<std::size_t>(most));
    std::vector<TurnedCopy::Box> parts(static_cast<std::size_t>(most));
    float x = 400.3f, y = 200.6f;

    using Clock = benchsupport::SideBySide::Clock;
    benchsupport::SideBySide times;  // a: SDL's, b: our own
    double degrees = sprite.degrees;
    for (auto _ : state) {
        degrees += 0.01;  // a sway moves a little every frame
        SDL_FRect to{x, y, float(sprite.width), float(sprite.height)};
        auto t0 = Clock::now();
        SDL_RenderCopyExF(r, texture, nullptr, &to, degrees, nullptr, SDL_FLIP_NONE);
        SDL_RenderFlush(r);
        auto t1 = Clock::now();
        TurnedCopy::Box box = TurnedCopy::boxOf(sprite.width, sprite.height, degrees);
        SDL_Rect area{0, 0, box.width, box.height};
        void* out = nullptr;
        int pitch = 0;
        SDL_LockTexture(scratch, &area, &out, &pitch);
        TurnedCopy::turn({pixels.data(), sprite.width, sprite.height, sprite.width}, degrees,
                         static_cast<std::uint32_t*>(out), pitch / 4, spans.data());
        SDL_UnlockTexture(scratch);
        int count = TurnedCopy::bands(spans.data(), box.height, 16, parts.data());
        for (int i = 0; i < count; ++i) {
            const TurnedCopy::Box& p = parts[std::size_t(i)];
            SDL_Rect part{p.x, p.y, p.width, p.height};
            SDL_Rect at{int(x) + box.x + p.x, int(y) + box.y + p.y, p.width, p.height};
            SDL_RenderCopy(r, scratch, &part, &at);
        }
        SDL_RenderFlush(r);
        auto t2 = Clock::now();
        times.a += t1 - t0;
        times.b += t2 - t1;
    }
    times.report(state, "sdl", "own");
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(frame);
}
BENCHMARK(BM_TurnedCopyVsSdl)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
