// The take held against a recitation, on one core. BM_AssessTake/<take s>/<recitation s>:
// a take of the demo pack's recitations read one after another (passages 0, 1, 2, ...) up to
// the take's length, against a recitation of the first passages up to its length (its text
// their lines), so every line of the recitation is read and the rest of the take is
// another passage's. Reports the processor time per second of take (ms_per_take_s) beside
// the recitation's length. BM_PrepareRecitation/<s>: what a passage's recitation costs once.
#include <benchmark/benchmark.h>

#include <ctime>

#include "engine/assets/DirectoryAssets.h"
#include "engine/assets/PropertyList.h"
#include "platform/web/VorbisDecoder.h"
#include "practice/Recitation.h"
#include "practice/TakeAssessor.h"

namespace {

// The pack's recitations from passage 0 on, joined, cut at `seconds`, and the text of the
// passages whole within it.
struct Joined {
    practice::Pcm pcm;
    std::string text;
};

Joined joined(double seconds) {
    engine::DirectoryAssets assets({PRIMER_TEST_ASSETS});
    const auto texts = engine::PropertyList::load(assets, "lrc.plist").strings();
    Joined j;
    for (std::size_t p = 0; p < texts.size() && j.pcm.seconds() < seconds; ++p) {
        std::string error;
        auto bytes = assets.readFile(std::to_string(p) + ".ogg");
        auto sound = bytes ? web::VorbisDecoder::decode(*bytes, error) : std::nullopt;
        if (!sound) break;
        j.pcm.rate = sound->rate;
        j.pcm.samples.insert(j.pcm.samples.end(), sound->channels.front().begin(),
                             sound->channels.front().end());
        if (j.pcm.seconds() <= seconds + 1) j.text += texts[p] + "\n";
    }
    j.pcm.samples.resize(std::min(j.pcm.samples.size(), std::size_t(seconds * j.pcm.rate)));
    return j;
}

double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

void BM_AssessTake(benchmark::State& state) {
    const Joined take = joined(double(state.range(0)));
    const Joined reference = joined(double(state.range(1)));
    const practice::Recitation recitation =
        practice::Recitation::make(reference.pcm, reference.text);
    double cpu = 0;
    for (auto _ : state) {
        const double start = processSeconds();
        benchmark::DoNotOptimize(practice::TakeAssessor::assess(recitation, take.pcm, 0));
        cpu += processSeconds() - start;
    }
    state.counters["ms_per_take_s"] = 1000 * cpu / double(state.iterations()) / take.pcm.seconds();
    state.counters["take_s"] = take.pcm.seconds();
    state.counters["recitation_s"] = reference.pcm.seconds();
    state.counters["lines"] = double(recitation.lineCount());
}
BENCHMARK(BM_AssessTake)
    ->Args({10, 9})
    ->Args({30, 20})
    ->Args({60, 40})
    ->Unit(benchmark::kMillisecond);

void BM_PrepareRecitation(benchmark::State& state) {
    const Joined reference = joined(double(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(practice::Recitation::make(reference.pcm, reference.text));
    state.counters["recitation_s"] = reference.pcm.seconds();
}
BENCHMARK(BM_PrepareRecitation)->Arg(9)->Arg(40)->Unit(benchmark::kMillisecond);

}  // namespace
