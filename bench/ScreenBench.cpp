// Headless cost of the screens: one frame of the home screen and of the chapter map, and
// one touch routed through the chapter map's targets. BM_HeadlessSteadyFrame/<shown> is a
// frame of every screen and scene layer once it runs, with the allocations it makes.
#include <benchmark/benchmark.h>

#include "app/shell/Launcher.h"
#include "bench/AllocationCount.h"
#include "bench/DemoPack.h"
#include "bench/EveryScreen.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/chapters/LevelView.h"

namespace {

using benchsupport::demoPackOptions;

void BM_HomeFrame(benchmark::State& state) {
    headless::HeadlessPlatform p(demoPackOptions());
    primer::Launcher launcher(p.engine());
    launcher.rendererInit(1024, 768);
    p.seconds(3);  // title and start button have landed; the pulse runs
    for (auto _ : state) p.frame();
    state.counters["quads"] = double(p.renderer().quads().size());
}
BENCHMARK(BM_HomeFrame);

struct ChapterMap {
    headless::HeadlessPlatform p{demoPackOptions()};
    primer::Launcher launcher{p.engine()};
    primer::LevelView* view = nullptr;
    ChapterMap() {
        launcher.rendererInit(1024, 768);
        p.engine().director().runWithScene(primer::LevelView::scene(p.engine()));
        p.frames(2);
        view = dynamic_cast<primer::LevelView*>(
            p.engine().director().runningScene()->children().front().get());
    }
};

void BM_ChapterMapFrame(benchmark::State& state) {
    ChapterMap map;
    for (auto _ : state) map.p.frame();
    state.counters["quads"] = double(map.p.renderer().quads().size());
}
BENCHMARK(BM_ChapterMapFrame);

void BM_ChapterMapRoutedTouch(benchmark::State& state) {
    ChapterMap map;
    // On "四支" (page 0): every registered target is tested, the winner compared with each
    // later hit. Type 2 only clears the (absent) highlight, so nothing accumulates.
    engine::Touch touch;
    touch.location = touch.startLocation = touch.previousLocation = {522, 483};
    for (auto _ : state) benchmark::DoNotOptimize(map.view->sendTouchMessage(touch, 2));
}
BENCHMARK(BM_ChapterMapRoutedTouch);

void BM_HeadlessSteadyFrame(benchmark::State& state) {
    headless::HeadlessPlatform p(demoPackOptions());
    primer::Launcher launcher(p.engine());
    launcher.setFirstScene(benchsupport::screenNumber(int(state.range(0))));
    launcher.rendererInit(1024, 768);
    p.seconds(3);
    std::uint64_t before = benchsupport::allocations();
    for (auto _ : state) p.frame();
    state.counters["allocs_per_frame"] =
        double(benchsupport::allocations() - before) / double(state.iterations());
}
BENCHMARK(BM_HeadlessSteadyFrame)->DenseRange(0, benchsupport::everyScreenCount() - 1)->ArgName("shown");

}  // namespace
