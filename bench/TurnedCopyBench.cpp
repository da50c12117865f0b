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
    float x = 400.3f, y = 200.6f;

    using Clock = std::chrono::steady_clock;
    Clock::duration sdl{}, own{};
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
        for (int band = 0; band < box.height; band += 16) {
            int first = box.width, last = -1, top = -1, bottom = -1;
            for (int j = band; j < std::min(box.height, band + 16); ++j) {
                const TurnedCopy::Span& s = spans[std::size_t(j)];
                if (s.last < s.first) continue;
                first = std::min(first, s.first), last = std::max(last, s.last);
                if (top < 0) top = j;
                bottom = j;
            }
            if (last < first) continue;
            SDL_Rect part{first, top, last - first + 1, bottom - top + 1};
            SDL_Rect at{int(x) + box.x + part.x, int(y) + box.y + part.y, part.w, part.h};
            SDL_RenderCopy(r, scratch, &part, &at);
        }
        SDL_RenderFlush(r);
        auto t2 = Clock::now();
        sdl += t1 - t0;
        own += t2 - t1;
    }
    double n = double(state.iterations());
    auto ms = [n](Clock::duration d) {
        return std::chrono::duration<double, std::milli>(d).count() / n;
    };
    state.counters["sdl_ms"] = ms(sdl);
    state.counters["own_ms"] = ms(own);
    state.counters["ratio"] = ms(own) / ms(sdl);
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(picture);
    SDL_FreeSurface(frame);
}
BENCHMARK(BM_TurnedCopyVsSdl)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
