// The home screen's frame on the desktop backend (SDL's software renderer, 1024x768,
// offscreen), against a plain SDL loop that copies the same textures to the same places:
// what the engine costs on top of the drawing itself. BM_HomeFrameVsPlainSdl runs the two
// in turn and reports their ratio. BM_SoftwareFrame/<shown>/<mode> times one frame of
// every screen and scene layer: mode 0 the plain path, 1 the fast paths with every frame
// drawn whole, 2 the frames as the window gets them: unchanged ones skipped (the "shown"
// counter is the share of frames drawn) and changed ones drawn again where they changed
// ("regions": rectangles drawn a frame, 0 where the whole frame was). BM_ScaledWindowFrame draws
// them in windows of other sizes; BM_FrameStretch times the scaled window's stretch alone.
#if PRIMER_HAVE_DESKTOP

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "app/shell/Launcher.h"
#include "bench/EveryScreen.h"
#include "bench/SideBySide.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/FrameStretch.h"
#include "platform/desktop/QuadMapping.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/desktop/SdlTexture.h"

namespace {

// Passes everything on, keeping the last frame's quads.
class RecordingRenderer : public engine::Renderer {
  public:
    explicit RecordingRenderer(engine::Renderer& inner) : inner_(inner) {}
    void beginFrame(engine::Size s) override {
        quads.clear();
        inner_.beginFrame(s);
    }
    void drawQuad(const engine::DrawQuad& q) override {
        quads.push_back(q);
        inner_.drawQuad(q);
    }
    void fillRect(const engine::Rect& r, engine::Color3B c, std::uint8_t o) override {
        inner_.fillRect(r, c, o);
    }
    void pushClip(const engine::Rect& r) override { inner_.pushClip(r); }
    void popClip() override { inner_.popClip(); }
    void endFrame() override { inner_.endFrame(); }
    std::vector<engine::DrawQuad> quads;

  private:
    engine::Renderer& inner_;
};

// One SDL copy, worked out beforehand.
struct Copy {
    SDL_Texture* texture;
    SDL_Rect source;
    SDL_FRect target;
    double angle;
    SDL_RendererFlip flip;
    SDL_Color tint;
};

// The home screen on the offscreen software renderer, run past its title drop.
struct HomeOnDesktop {
    std::unique_ptr<desktop::DesktopPlatform> platform;
    RecordingRenderer* recorder = nullptr;
    std::unique_ptr<RecordingRenderer> recorderStore;
    std::unique_ptr<engine::Services> services;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<primer::Launcher> launcher;

    explicit HomeOnDesktop(primer::PrimerApp::SceneFactory first = {}, int settleFrames = 180) {
        desktop::DesktopOptions o;
        o.assetDir = PRIMER_TEST_ASSETS;
        o.videoDriver = "offscreen";
        o.audioDriver = "dummy";
        o.softwareRenderer = true;
        o.echoLog = false;
        o.seed = 1;         // the same sways and walks in every run and mode
        std::string error;  // the benchmark then reports no window
        platform = desktop::DesktopPlatform::create(o, error);
        if (!platform) return;
        // The platform's own services, with the renderer watched.
        engine::Services& s = platform->services();
        recorderStore = std::make_unique<RecordingRenderer>(s.renderer);
        recorder = recorderStore.get();
        services = std::make_unique<engine::Services>(
            engine::Services{*recorder, s.images, s.text, s.audio, s.settings, s.assets, s.log,
                             s.random, s.messageBox, s.javaHost, s.trace});
        engine = std::make_unique<engine::Engine>(*services);
        launcher = std::make_unique<primer::Launcher>(*engine);
        if (first) launcher->setFirstScene(std::move(first));
        launcher->rendererInit(1024, 768);
        // Home: 3 s, the title and the start button are down.
        for (int i = 0; i < settleFrames; ++i) frame();
    }
    ~HomeOnDesktop() {
        launcher.reset();
        engine.reset();  // its scenes before the platform's textures and renderer
    }
    void frame() { engine->director().mainLoop(1.0f / 60); }

    std::vector<Copy> copies() const {
        std::vector<Copy> out;
        for (const engine::DrawQuad& q : recorder->quads) {
            auto* t = dynamic_cast<const desktop::SdlTexture*>(q.texture);
            auto m = desktop::QuadMapping::of(q, 768, float(t->width()), float(t->height()));
            int flip = (m.flipHorizontal ? SDL_FLIP_HORIZONTAL : 0) |
                       (m.flipVertical ? SDL_FLIP_VERTICAL : 0);
            out.push_back({t->handle(),
                           {int(q.source.minX()), int(q.source.minY()), int(q.source.size.width),
                            int(q.source.size.height)},
                           {m.x, m.y, m.width, m.height},
                           m.angle,
                           SDL_RendererFlip(flip),
                           {q.color.r, q.color.g, q.color.b, q.opacity}});
        }
        return out;
    }
};

// What a hand-written SDL program would do each frame to show the same picture.
void plainFrame(SDL_Renderer* r, const std::vector<Copy>& copies) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (const Copy& c : copies) {
        SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(c.texture, c.tint.a);
        if (c.angle == 0 && c.flip == SDL_FLIP_NONE)
            SDL_RenderCopyF(r, c.texture, &c.source, &c.target);
        else
            SDL_RenderCopyExF(r, c.texture, &c.source, &c.target, c.angle, nullptr, c.flip);
    }
    SDL_RenderPresent(r);
}

void BM_HomeFrameSoftware(benchmark::State& state) {
    HomeOnDesktop home;
    if (!home.platform) return state.SkipWithError("no offscreen window");
    for (auto _ : state) home.frame();
    state.counters["quads"] = double(home.recorder->quads.size());
}
BENCHMARK(BM_HomeFrameSoftware)->Unit(benchmark::kMillisecond);

void BM_PlainSdlLoopSoftware(benchmark::State& state) {
    HomeOnDesktop home;
    if (!home.platform) return state.SkipWithError("no offscreen window");
    auto copies = home.copies();
    SDL_Renderer* r = home.platform->renderer().handle().get();
    for (auto _ : state) plainFrame(r, copies);
    state.counters["quads"] = double(copies.size());
}
BENCHMARK(BM_PlainSdlLoopSoftware)->Unit(benchmark::kMillisecond);

void BM_HomeFrameVsPlainSdl(benchmark::State& state) {
    HomeOnDesktop home;
    if (!home.platform) return state.SkipWithError("no offscreen window");
    auto copies = home.copies();
    SDL_Renderer* r = home.platform->renderer().handle().get();
    using Clock = benchsupport::SideBySide::Clock;
    benchsupport::SideBySide times;  // a: the plain loop, b: the engine
    for (auto _ : state) {
        auto t0 = Clock::now();
        home.frame();
        auto t1 = Clock::now();
        plainFrame(r, copies);
        auto t2 = Clock::now();
        times.b += t1 - t0;
        times.a += t2 - t1;
    }
    times.report(state, "plain", "engine");
}
BENCHMARK(BM_HomeFrameVsPlainSdl)->Unit(benchmark::kMillisecond);

void BM_SoftwareFrame(benchmark::State& state) {
    HomeOnDesktop shown(benchsupport::screenNumber(int(state.range(0))), 120);
    if (!shown.platform) return state.SkipWithError("no offscreen window");
    desktop::SdlRenderer& renderer = shown.platform->renderer();
    renderer.setFastPaths(state.range(1) != 0);
    bool everyFrame = state.range(1) == 1;
    std::int64_t drawn = 0, regions = 0;
    for (auto _ : state) {
        if (everyFrame) renderer.invalidate();
        shown.frame();
        drawn += renderer.lastFrameShown() ? 1 : 0;
        regions += renderer.lastFrameShown() ? renderer.counts().regions : 0;
    }
    state.counters["quads"] = double(shown.recorder->quads.size());
    state.counters["shown"] = double(drawn) / double(state.iterations());
    state.counters["regions"] = double(regions) / double(state.iterations());
}
// Every mode plays the same ten seconds after the two of settling, so that screens whose
// pictures come and go are compared over the same frames.
BENCHMARK(BM_SoftwareFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, benchsupport::everyScreenCount() - 1, 1), {0, 1, 2}})
    ->ArgNames({"shown", "mode"})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// The same frames in a window of another size: 0 the surface's own 1024x768, 1 the 988x741 a
// 1366x768 screen fits, 2 full screen on 1920x1080 (1440x1080 and bars). Modes as in
// BM_SoftwareFrame: 0 the plain path, 1 the fast paths with every frame drawn and presented
// whole, 2 the frames as the window gets them ("presented": rectangles copied to the window a
// frame, 0 where the whole frame was).
void BM_ScaledWindowFrame(benchmark::State& state) {
    HomeOnDesktop shown(benchsupport::screenNumber(int(state.range(0))), 120);
    if (!shown.platform) return state.SkipWithError("no offscreen window");
    static const int kWindows[][2] = {{1024, 768}, {988, 741}, {1920, 1080}};
    const int* window = kWindows[state.range(1)];
    SDL_SetWindowSize(shown.platform->window(), window[0], window[1]);
    desktop::SdlRenderer& renderer = shown.platform->renderer();
    renderer.setFastPaths(state.range(2) != 0);
    bool everyFrame = state.range(2) == 1;
    shown.frame();  // the new size presents the whole frame once
    std::int64_t drawn = 0, presented = 0;
    for (auto _ : state) {
        if (everyFrame) renderer.invalidate();
        shown.frame();
        drawn += renderer.lastFrameShown() ? 1 : 0;
        presented += renderer.lastFrameShown() ? renderer.counts().presented : 0;
    }
    state.counters["shown"] = double(drawn) / double(state.iterations());
    state.counters["presented"] = double(presented) / double(state.iterations());
}
BENCHMARK(BM_ScaledWindowFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, benchsupport::everyScreenCount() - 1, 1),
                   {0, 1, 2},
                   {0, 1, 2}})
    ->ArgNames({"shown", "window", "mode"})
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

// The stretch alone: the home screen's pulsing start button as a scaled window presents it
// (a rectangle of about 300x140 window pixels), from a frame of noise. 0: full screen
// (1440x1080), 1: fitted (988x741); "ns_per_pixel" is per window pixel written.
void BM_FrameStretch(benchmark::State& state) {
    static const int kWindows[][2] = {{1440, 1080}, {988, 741}};
    const int* window = kWindows[state.range(0)];
    desktop::FrameStretch stretch(1024, 768, window[0], window[1]);
    std::vector<std::uint32_t> frame(1024 * 768);
    std::uint32_t seed = 1;
    for (std::uint32_t& px : frame) px = seed = seed * 1664525u + 1013904223u;
    desktop::FrameStretch::Rect to = stretch.reach({403, 326, 215, 101});
    std::vector<std::uint32_t> out(std::size_t(window[0]) * std::size_t(window[1]));
    for (auto _ : state) {
        stretch.stretch({frame.data(), 1024, {0, 0, 1024, 768}}, to, out.data(), window[0]);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["ns_per_pixel"] = benchmark::Counter(
        double(to.w) * double(to.h) * double(state.iterations()) * 1e-9,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameStretch)->DenseRange(0, 1)->ArgName("window");

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
