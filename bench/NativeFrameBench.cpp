// The home screen's frame as the Java host's library runs it (headless, no trace, nothing
// kept), the native side of the JNI frame cost that primer.jvmtest.JniBench measures.
#include <benchmark/benchmark.h>

#include "app/shell/Launcher.h"
#include "bench/DemoPack.h"
#include "driver/HeadlessTarget.h"

namespace {

void BM_HomeFrameAsTheJavaLibraryRunsIt(benchmark::State& state) {
    headless::HeadlessOptions o = benchsupport::demoPackOptions();
    o.keepRecords = false;
    driver::HeadlessTarget target(o);
    primer::Launcher launcher(target.engine());
    launcher.rendererInit(1024, 768);
    for (int i = 0; i < 180; ++i) target.frame();
    for (auto _ : state) target.frame();
}
BENCHMARK(BM_HomeFrameAsTheJavaLibraryRunsIt);

}  // namespace
