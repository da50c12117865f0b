#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace benchsupport {

// Two ways of doing the same thing timed in turns within one benchmark loop; reports each
// per iteration (milliseconds, counters "<a>_ms" and "<b>_ms") and "ratio", b over a.
class SideBySide {
  public:
    using Clock = std::chrono::steady_clock;
    Clock::duration a{}, b{};

    void report(benchmark::State& state, const std::string& aName, const std::string& bName) const {
        double n = double(state.iterations());
        auto ms = [n](Clock::duration d) {
            return std::chrono::duration<double, std::milli>(d).count() / n;
        };
        state.counters[aName + "_ms"] = ms(a);
        state.counters[bName + "_ms"] = ms(b);
        state.counters["ratio"] = ms(b) / ms(a);
    }
};

}  // namespace benchsupport
