// Headless cost of the read-through screen: one frame at rest and while a finger scrolls
// the table, and a whole read-through of every passage slot (33 minutes of frames).
#include <benchmark/benchmark.h>

#include "app/shell/Launcher.h"
#include "engine/ui/TableView.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/reading/TongDu.h"

namespace {

struct ReadThrough {
    headless::HeadlessPlatform p{options()};
    primer::Launcher launcher{p.engine()};
    primer::TongDu* screen = nullptr;
    engine::TableView* table = nullptr;

    static headless::HeadlessOptions options() {
        headless::HeadlessOptions o;
        o.assetDir = PRIMER_TEST_ASSETS;
        return o;
    }
    ReadThrough() {
        launcher.rendererInit(1024, 768);
        p.engine().director().runWithScene(primer::TongDu::scene(p.engine()));
        p.frames(2);
        screen = dynamic_cast<primer::TongDu*>(
            p.engine().director().runningScene()->children().front().get());
        table = dynamic_cast<engine::TableView*>(screen->getChildByTag(primer::TongDu::kTableTag));
    }
    std::size_t rowsMade() const { return table->rowsInUse() + table->rowsQueued(); }
};

void BM_ReadThroughFrame(benchmark::State& state) {
    ReadThrough r;
    for (auto _ : state) r.p.frame();
    state.counters["quads"] = double(r.p.renderer().quads().size());
}
BENCHMARK(BM_ReadThroughFrame);

void BM_ReadThroughScrollingFrame(benchmark::State& state) {
    ReadThrough r;
    engine::Director& d = r.p.engine().director();
    // A finger held on the table, moving up and down over two rows, a move each frame.
    const engine::Vec2 at = d.glToView({400, 300});
    d.touchesBegan({{0, at}});
    int k = 0;
    for (auto _ : state) {
        const int phase = k++ % 40;
        const float dy = float(phase < 20 ? phase : 40 - phase) * 17;
        d.touchesMoved({{0, {at.x, at.y - dy}}});
        r.p.frame();
    }
    d.touchesEnded({{0, at}});
    state.counters["rows_made"] = double(r.rowsMade());
}
BENCHMARK(BM_ReadThroughScrollingFrame);

void BM_WholeReadThrough(benchmark::State& state) {
    std::size_t rows = 0;
    for (auto _ : state) {
        ReadThrough r;
        r.p.seconds(1 + 45 * 44);  // every slot once, back on passage 0
        benchmark::DoNotOptimize(r.screen->passageIndex());
        rows = r.rowsMade();
    }
    state.counters["rows_made"] = double(rows);
}
BENCHMARK(BM_WholeReadThrough)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
