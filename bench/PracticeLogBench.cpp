// The practice log: keeping a minute's take (compressing and writing it, which a voice host
// does off its frame thread), finding a passage's latest take for Play, and the parents'
// page of a full log (45 passages x 3 takes of a minute).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <random>

#include "driver/PracticeReport.h"
#include "platform/practicelog/PracticeStore.h"

namespace {

struct Quiet : engine::Log {
    void write(std::string_view) override {}
};

// A voice-like minute at the desktop recorder's rate: a wandering pitch with breath noise.
practicelog::TakeSound minute(int seed) {
    practicelog::TakeSound s{44100, {}};
    std::mt19937 noise{std::uint32_t(seed)};
    double phase = 0;
    for (int i = 0; i < 44100 * 60; ++i) {
        const double t = i / 44100.0;
        phase += 2 * M_PI * (180 + 40 * std::sin(t * 1.7 + seed)) / 44100;
        const double loud = 0.5 + 0.5 * std::sin(t * 2.3);
        s.samples.push_back(
            std::int16_t(7000 * loud * (std::sin(phase) + 0.4 * std::sin(2 * phase)) +
                         int(noise() % 600) - 300));
    }
    return s;
}

std::string freshDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "primer-bench-XXXXXX").string();
    return mkdtemp(pattern.data()) ? pattern : std::string();
}

void BM_KeepAMinuteTake(benchmark::State& state) {
    const std::string dir = freshDir();
    Quiet log;
    practicelog::PracticeStore store(dir + "/practice.sqlite3", log);
    const auto take = minute(1);
    std::int64_t at = 0, bytes = 0;
    for (auto _ : state) {
        ++at;
        auto id = store.add(int(at % 45), at, take, {});
        benchmark::DoNotOptimize(id);
        bytes = std::int64_t(store.takes().back().audioBytes);
    }
    state.counters["take_KB"] = double(bytes) / 1024;
    state.counters["kbit_per_s"] = double(bytes) * 8 / 60 / 1000;
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_KeepAMinuteTake)->Unit(benchmark::kMillisecond)->Iterations(8);

struct FullLog {
    FullLog() : dir(freshDir()), store(dir + "/practice.sqlite3", log) {
        const auto take = minute(2);
        for (int i = 0; i < 45 * 3; ++i) (void)store.add(i % 45, i, take, {});
    }
    ~FullLog() { std::filesystem::remove_all(dir); }
    std::string dir;
    Quiet log;
    practicelog::PracticeStore store;
};

FullLog& fullLog() {
    static FullLog full;
    return full;
}

void BM_LatestTakeOfAFullLog(benchmark::State& state) {
    auto& full = fullLog();
    for (auto _ : state) benchmark::DoNotOptimize(full.store.latestSound(8));
    std::int64_t total = 0;
    for (const auto& t : full.store.takes()) total += std::int64_t(t.audioBytes);
    // The database and its write-ahead log, which holds what no checkpoint moved yet.
    std::uintmax_t onDisk = 0;
    for (const char* part : {"", "-wal"})
        onDisk += std::filesystem::file_size(full.dir + "/practice.sqlite3" + part);
    state.counters["file_MB"] = double(onDisk) / 1e6;
    state.counters["sound_MB"] = double(total) / 1e6;
}
BENCHMARK(BM_LatestTakeOfAFullLog)->Unit(benchmark::kMillisecond);

void BM_ParentsPageOfAFullLog(benchmark::State& state) {
    auto& full = fullLog();
    for (auto _ : state) {
        std::string error;
        driver::PracticeReport report(full.store, {}, full.dir + "/practice.sqlite3", 0);
        benchmark::DoNotOptimize(report.write(full.dir + "/page", error));
    }
}
BENCHMARK(BM_ParentsPageOfAFullLog)->Unit(benchmark::kMillisecond);

}  // namespace
