// Headless cost of the intensive-reading screen: reading its passage file, building the
// screen with its scene layer, and one frame of it.
#include <benchmark/benchmark.h>

#include "app/shell/Launcher.h"
#include "bench/DemoPack.h"
#include "engine/assets/DirectoryAssets.h"
#include "engine/assets/PropertyList.h"
#include "platform/headless/HeadlessPlatform.h"
#include "screens/reading/JingDu.h"

namespace {

using benchsupport::demoPackOptions;

void BM_PassageFileParse(benchmark::State& state) {
    engine::DirectoryAssets assets({PRIMER_TEST_ASSETS});
    const std::string bytes = assets.readFile("lrc.plist").value_or("");
    for (auto _ : state) benchmark::DoNotOptimize(engine::PropertyList::parse(bytes));
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}
BENCHMARK(BM_PassageFileParse);

// Read from the asset folder and parsed, as a screen does once.
void BM_PassageFileLoad(benchmark::State& state) {
    engine::DirectoryAssets assets({PRIMER_TEST_ASSETS});
    for (auto _ : state) benchmark::DoNotOptimize(engine::PropertyList::load(assets, "lrc.plist"));
}
BENCHMARK(BM_PassageFileLoad);

struct Launched {
    headless::HeadlessPlatform p{demoPackOptions()};
    primer::Launcher launcher{p.engine()};
    Launched() {
        launcher.rendererInit(1024, 768);
        p.engine().settings().setInt("SELECTINGDEX", 8);
    }
};

// Construction and initialisation, a random scene layer included (each iteration draws
// its own, so the figure averages over the ten).
void BM_ReadingScreenBuild(benchmark::State& state) {
    Launched app;
    for (auto _ : state) benchmark::DoNotOptimize(primer::JingDu::create(app.p.engine()));
}
BENCHMARK(BM_ReadingScreenBuild);

void BM_ReadingScreenFrame(benchmark::State& state) {
    Launched app;
    app.p.engine().director().runWithScene(primer::JingDu::scene(app.p.engine()));
    app.p.frames(2);
    for (auto _ : state) app.p.frame();
    state.counters["quads"] = double(app.p.renderer().quads().size());
}
BENCHMARK(BM_ReadingScreenFrame);

}  // namespace
