#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"

namespace soak {

struct SoakOptions {
    std::uint32_t seed = 1;
    std::uint64_t events = 10'000;
    std::uint64_t eventsPerRun = 2'000;  // then the app is closed and launched afresh
    std::string assetDir;
    std::string settingsPath;    // shared by every run, as on a device
    std::string firstTracePath;  // if given, the first run's trace is written there too
};

struct SoakReport {
    std::uint64_t events = 0, frames = 0, runs = 0;
    std::size_t maxNodes = 0, maxActions = 0, maxTouchDelegates = 0;
    std::uint64_t firstTraceHash = 0;
    std::vector<std::string> problems;  // broken invariants; empty when all held
};

// Random input (RandomInput) against the whole app, on the headless backends, run after
// run: each run launches the app on a surface of its own (1024x768, 800x480, 1280x800 in
// turn) with a seed of its own and plays eventsPerRun events across every screen and
// scene layer. Checked while it runs: a running scene at every step, no fade that never
// ends, node, action and touch-handler counts under fixed ceilings (so nothing grows
// without bound); after each run: the settings file reads whole with the launch keys in
// it; at the end: the first run, played again, gives a byte-identical trace.
class Soak {
  public:
    static constexpr std::size_t kMaxNodes = 5000, kMaxActions = 5000, kMaxTouchDelegates = 500;

    using ScreenFactory = std::function<engine::RefPtr<engine::Scene>(engine::Engine&)>;
    // Every screen and scene layer a jump can open.
    static std::vector<ScreenFactory> screens();

    static SoakReport run(const SoakOptions& options);

  private:
    // One run; returns the FNV-1a hash of its trace.
    static std::uint64_t runOnce(const SoakOptions& options, std::uint64_t run,
                                 std::uint64_t events, SoakReport& report);
    static void checkSettings(const std::string& path, SoakReport& report);
};

}  // namespace soak
