/*
 * Plays seeded random input against a freshly launched app and reduces each run's trace to one
 * hash, so that two runs can be compared by a number. run() splits the events into runs; runOnce()
 * launches the app, then takes turns: the generator looks at the director, its commands go to the
 * runner, and the resulting state is checked. The runs share one report and one settings file,
 * which each leaves for the next.
 */
#include "soak/Soak.h"

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <streambuf>

#include "app/design/AppSettings.h"
#include "app/shell/EveryScreen.h"
#include "app/shell/Launcher.h"
#include "driver/HeadlessTarget.h"
#include "driver/ScriptRunner.h"
#include "engine/store/FileSettings.h"
#include "soak/RandomInput.h"

namespace soak {

namespace {

// A trace that is only hashed, so that a run of a million events keeps nothing of it.
class HashBuf : public std::streambuf {
  public:
    explicit HashBuf(std::ostream* copy) : copy_(copy) {}
    std::uint64_t hash() const { return hash_; }

  protected:
    int_type overflow(int_type c) override {
        // No put area is set, so single characters arrive here one by one. not_eof never returns
        // eof, which would tell the stream that the write failed.
        if (c != traits_type::eof()) add(char(c));
        return traits_type::not_eof(c);
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i) add(s[i]);
        return n;
    }

  private:
    void add(char c) {
        // FNV-1a needs the xor before the multiply; the product wraps modulo 2^64. The cast keeps
        // a negative char from being sign-extended into the upper bits.
        hash_ = (hash_ ^ std::uint8_t(c)) * 1099511628211ull;
        if (copy_) copy_->put(c);
    }
    std::ostream* copy_;
    std::uint64_t hash_ = 14695981039346656037ull;
};

struct Counts {
    std::size_t nodes = 0, actions = 0;
};

void count(const engine::Node& node, Counts& c) {
    ++c.nodes;
    c.actions += node.numberOfRunningActions();
    for (const auto& child : node.children()) count(*child, c);
}

const engine::Size kSurfaces[] = {{1024, 768}, {800, 480}, {1280, 800}};

}  // namespace

std::vector<Soak::ScreenFactory> Soak::screens() {
    std::vector<ScreenFactory> all;
    for (const auto& screen : primer::everyScreen()) all.push_back(screen.make);
    return all;
}

void Soak::checkSettings(const std::string& path, SoakReport& report) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    engine::FileSettings::Values values;
    if (!engine::FileSettings::parse(text.str(), values).empty())
        report.problems.push_back("settings file " + path + " has lines it cannot read");
    // Launch writes these three at every run; SELECTINGDEX only a chapter or a row does.
    using primer::AppSettings;
    for (const char* key :
         {AppSettings::kWidthKey, AppSettings::kHeightKey, AppSettings::kMusicKey})
        if (!values.count(key)) report.problems.push_back(std::string("settings file lost ") + key);
}

std::uint64_t Soak::runOnce(const SoakOptions& o, std::uint64_t run, std::uint64_t events,
                            SoakReport& report) {
    // Runs 0 and 3 get 1024x768, run 4 gets 800x480; the divisor has to match the length of
    // kSurfaces.
    engine::Size surface = kSurfaces[run % 3];
    std::ofstream copy;
    if (run == 0 && !o.firstTracePath.empty()) copy.open(o.firstTracePath, std::ios::binary);
    // The trace writes into hash and hash into copy, so they are declared in this order and before
    // the target, and outlive it.
    HashBuf hash(copy.is_open() ? &copy : nullptr);
    std::ostream trace(&hash);
    headless::HeadlessOptions h;
    h.assetDir = o.assetDir;
    h.settingsPath = o.settingsPath;
    h.seed = o.seed + std::uint32_t(run);
    h.traceOut = &trace;
    h.keepRecords = false;
    driver::HeadlessTarget target(h);
    primer::Launcher launcher(target.engine());
    launcher.rendererInit(int(surface.width), int(surface.height));
    driver::ScriptRunner runner(target, *launcher.application());
    engine::Director& director = target.engine().director();
    target.frame();  // the first screen runs from the first frame

    static const std::vector<ScreenFactory> all = screens();
    // The input's seed follows from the run's seed alone, so a replay gets the same one. The
    // list's size bounds jump.screen, which indexes the list unchecked below.
    RandomInput input(h.seed * 2654435761u + 1, surface, int(all.size()));
    // The frame at which a fade was first seen, 0 while none is timed. One seen at frame 1000 is
    // reported at each step from frame 1601 on, until it ends or the app is paused.
    std::uint64_t fadeSince = 0;
    // The limit of 20 counts what earlier runs put in the report too; checkSettings adds its lines
    // without it.
    auto problem = [&](const std::string& what) {
        if (report.problems.size() < 20)
            report.problems.push_back("run " + std::to_string(run) + " frame " +
                                      std::to_string(director.frames()) + ": " + what);
    };
    for (std::uint64_t i = 0; i < events; ++i) {
        RandomInput::Step step = input.next(director);
        if (step.jump.screen >= 0) {
            if (auto scene = all[std::size_t(step.jump.screen)](target.engine()))
                director.replaceScene(scene, 0);
        }
        for (const driver::Command& c : step.commands) runner.run(c);

        engine::Scene* scene = director.runningScene();
        if (!scene) {
            problem("no running scene");
            break;
        }
        // Paused (in the background), a fade waits, as everything does.
        if (!director.isInTransition() || director.isPaused())
            fadeSince = 0;
        else if (!fadeSince)
            fadeSince = director.frames();
        else if (director.frames() - fadeSince > 600)
            problem("a fade has run for ten seconds");
        // The whole tree is walked only at events 0, 16, 32 and so on, so a peak between two
        // samples goes unseen.
        if (i % 16 == 0) {
            Counts c;
            count(*scene, c);
            std::size_t delegates = director.touchDispatcher().delegateCount();
            report.maxNodes = std::max(report.maxNodes, c.nodes);
            report.maxActions = std::max(report.maxActions, c.actions);
            report.maxTouchDelegates = std::max(report.maxTouchDelegates, delegates);
            if (c.nodes > kMaxNodes) problem(std::to_string(c.nodes) + " nodes");
            if (c.actions > kMaxActions) problem(std::to_string(c.actions) + " running actions");
            if (delegates > kMaxTouchDelegates)
                problem(std::to_string(delegates) + " touch handlers");
        }
    }
    report.events += events;
    report.frames += director.frames();
    ++report.runs;
    if (!o.settingsPath.empty()) checkSettings(o.settingsPath, report);
    return hash.hash();
}

SoakReport Soak::run(const SoakOptions& o) {
    SoakReport report;
    std::uint64_t left = o.events;
    for (std::uint64_t run = 0; left > 0; ++run) {
        // With 5000 events and 2000 per run, the runs get 2000, 2000 and 1000. The loop relies on
        // eventsPerRun being above zero to bring left down to 0.
        std::uint64_t n = std::min(left, o.eventsPerRun);
        std::uint64_t hash = runOnce(o, run, n, report);
        if (run == 0) report.firstTraceHash = hash;
        left -= n;
    }
    // The same seed again, from the same fresh settings file: the same trace, byte for byte.
    SoakOptions replay = o;
    // Otherwise the replay would overwrite the first run's trace file.
    replay.firstTracePath.clear();
    if (!o.settingsPath.empty()) {
        replay.settingsPath = o.settingsPath + ".replay";
        std::remove(replay.settingsPath.c_str());
    }
    // A report of its own keeps the replay out of the totals; only its hash is used.
    SoakReport again;
    if (runOnce(replay, 0, std::min(o.events, o.eventsPerRun), again) != report.firstTraceHash)
        report.problems.push_back("the first run, played again, gave another trace");
    return report;
}

}  // namespace soak
