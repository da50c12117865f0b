#include "app/native/NativeApp.h"

#include <atomic>
#include <cassert>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <iostream>
#include <mutex>
#include <set>
#include <sstream>

#include "app/design/HostCommands.h"
#include "driver/PracticeVerdict.h"
#include "driver/ResolvePaths.h"
#include "driver/RunTargets.h"
#include "driver/ScriptRunner.h"
#include "platform/jni/JniSupply.h"
#include "practice/TakeAssessor.h"
#include "practice/WavReader.h"
#include "scenes/SceneRegistry.h"

namespace primer {

namespace {

constexpr const char* kVirtualClock = "--virtual-clock";

void warn(const std::string& line) {
    NativeApp::diagnostics().line(engine::LogSink::Level::Warning, line);
}

// The driver's lines for standard error ("primer: ..."), one warning each.
void tellDiagnostics(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("primer: ")) line.erase(0, 8);
        if (!line.empty()) warn(line);
    }
}

// What the process holds: the flags and the supplied parts until the first
// initialisation, then the app. Ended with the process, app first.
struct Process {
    // Every entry point waits on `state` until no other thread is inside one (`busy`);
    // `busy`, `hostWait` and `queued` are guarded by it.
    std::mutex state;
    std::condition_variable changed;
    bool busy = false;
    // The thread inside waits on the host's asset source: calls that need no drawing
    // state are queued for it (or answered) instead of waiting behind a slow read.
    bool hostWait = false;
    std::deque<std::function<void()>> queued;  // run by the thread inside before it leaves
    std::atomic<std::uint64_t> holder{0};      // the thread inside an entry point, or 0
    // The entry points refused from inside a callback since each was last taken (touched
    // by the thread inside only): a run of refusals of one entry point is logged once.
    std::set<std::string> refused;
    std::vector<std::string> args;
    bool virtualClock = false;
    // What the host hands over; kept with the process, since the platform uses them.
    std::unique_ptr<jni::JniLogSink> log;
    std::unique_ptr<jni::JniAssets> assets;
    engine::StderrLogSink stderrLog;
    std::unique_ptr<NativeApp> app;
    std::string initError;  // why the first initialisation built no app
    // The host's inbox once the app is built; read without the lock (voiceEnded).
    std::atomic<engine::HostInbox*> inbox{nullptr};
    // What the running screen shows, and the host's practice log, once the app is built;
    // read without the lock (both are safe from any thread).
    std::atomic<const engine::ShownIndex*> shown{nullptr};
    std::atomic<practicelog::TakeKeeper*> practiceLog{nullptr};
};

Process& process() {
    static Process p;
    return p;
}

// This thread's number, from 1, unique for the life of the process.
std::uint64_t threadNumber() {
    static std::atomic<std::uint64_t> next{1};
    thread_local const std::uint64_t number = next.fetch_add(1);
    return number;
}

double monotonicSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// One entry point's turn. A call that needs the drawing state waits until no other call
// is inside (a frame at most, plus any calls queued for it); one that needs none
// (Wait::Host) waits only until the call inside waits on the host's asset source, and is
// then beside() it: it may queue its work for the call inside to run before it leaves, or
// read what the one inside cannot change while it waits (the state lock is kept meanwhile,
// so the one inside waits for the answer, not the other way round). False when the calling
// thread is already inside one (a host callback calling back in): refused then.
class NativeApp::Entry {
  public:
    enum class Wait { Inside, Host };
    explicit Entry(const char* what, Wait wait = Wait::Inside) {
        Process& p = process();
        if (p.holder.load() == threadNumber()) {
            refuse(what);
            return;
        }
        std::unique_lock<std::mutex> guard(p.state);
        p.changed.wait(guard, [&] { return !p.busy || (wait == Wait::Host && p.hostWait); });
        if (p.busy) {
            beside_ = std::move(guard);
            return;
        }
        p.busy = true;
        p.holder.store(threadNumber());
        held_ = true;
        guard.unlock();
        taken(what);
    }
    ~Entry() {
        if (!held_) return;
        Process& p = process();
        for (;;) {
            std::function<void()> next;
            {
                std::lock_guard<std::mutex> guard(p.state);
                if (p.queued.empty()) {
                    // The host reads the trace as soon as a call returns: what the call
                    // traced (a probe, the pause's music and effects) is written first.
                    if (NativeApp* a = p.app.get(); a && a->target_) a->target_->flushTrace();
                    p.holder.store(0);
                    p.busy = false;
                    p.changed.notify_all();
                    return;
                }
                next = std::move(p.queued.front());
                p.queued.pop_front();
            }
            next();
        }
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    explicit operator bool() const { return held_; }
    bool beside() const { return beside_.owns_lock(); }
    // Beside the call inside: `work` runs on its thread before it leaves, in order.
    void queue(std::function<void()> work) {
        assert(beside() && "only a call beside the one inside queues its work");
        process().queued.push_back(std::move(work));
    }
    // The app, or null (with a line) before the first initialisation.
    NativeApp* app(const char* what) const {
        NativeApp* a = held_ ? process().app.get() : nullptr;
        if (held_ && !a) warn(std::string(what) + " before nativeInit: ignored");
        return a;
    }

    // The entry point `what` runs: a refusal of it from now on starts a new run.
    static void taken(const char* what) {
        if (auto& r = process().refused; !r.empty()) r.erase(std::string(what));
    }

  private:
    // A run of refusals of one entry point, until it is next taken, gives one line. A
    // refusal from inside the log sink reaches that sink only once it has returned
    // (JniLogSink), so a sink that calls back in on every line neither nests nor floods.
    static void refuse(const char* what) {
        Process& p = process();
        if (!p.refused.insert(what).second) return;
        std::string line = std::string(what) + " from inside a call the library made: ignored";
        if (p.app)
            p.app->target_->engine().log().write(line);
        else
            warn(line);
    }

    bool held_ = false;
    std::unique_lock<std::mutex> beside_;
};

void NativeApp::hostWaits(bool waiting) {
    Process& p = process();
    if (p.holder.load() != threadNumber()) return;  // only the call inside hands its turn on
    std::lock_guard<std::mutex> guard(p.state);
    p.hostWait = waiting;
    if (waiting) p.changed.notify_all();
}

void NativeApp::soon(const char* what, const char* method, std::function<void(NativeApp&)> work) {
    Entry entry(what, Entry::Wait::Host);
    if (entry.beside()) {
        entry.queue([what, method, work = std::move(work)] {
            Entry::taken(what);
            if (NativeApp* a = process().app.get())
                work(*a);
            else
                warn(std::string(method) + " before nativeInit: ignored");
        });
        return;
    }
    if (NativeApp* a = entry.app(method)) work(*a);
}

std::string NativeApp::configure(const std::vector<std::string>& args) {
    Entry entry("configure");
    if (!entry) return "called from inside the library";
    Process& p = process();
    if (p.app) return "the app is already running; configure comes first";
    std::vector<std::string> flags;
    bool virtualClock = false;
    for (const std::string& a : args) {
        if (a == kVirtualClock)
            virtualClock = true;
        else
            flags.push_back(a);
    }
    driver::Options probe;
    std::string error;
    if (!driver::OptionParser().parse(flags, probe, error)) return error;
    if (!probe.scriptPath.empty() || !probe.tourDir.empty())
        return "scripts and tours are played by the Java side, not configured";
    p.args = flags;
    p.virtualClock = virtualClock;
    return {};
}

std::string NativeApp::supply(JNIEnv* env, jobject assets, jobject log) {
    Entry entry("supply");
    if (!entry) return "called from inside the library";
    Process& p = process();
    if (p.app) return "the app is already running; the platform is supplied first";
    if (p.assets) p.assets->release(env);
    if (p.log) p.log->release(env);
    p.assets.reset();
    p.log.reset();
    auto drop = [&](const char* what) {
        env->ExceptionClear();
        if (p.log) p.log->release(env);
        p.log.reset();
        return std::string(what);
    };
    if (log) {
        p.log = std::make_unique<jni::JniLogSink>(env, log);
        if (!p.log->valid()) return drop("the log has no method log(int, String)");
    }
    if (assets) {
        p.assets = std::make_unique<jni::JniAssets>(env, assets, diagnostics(),
                                                    [](bool waiting) { hostWaits(waiting); });
        if (!p.assets->valid()) {
            p.assets->release(env);
            p.assets.reset();
            return drop("the asset source has no assetSize(String) and readAsset(String)");
        }
    }
    return {};
}

engine::LogSink& NativeApp::diagnostics() {
    Process& p = process();
    if (p.log) return *p.log;
    return p.stderrLog;
}

void NativeApp::rendererInit(int width, int height) {
    Entry entry("renderer initialisation");
    if (!entry) return;
    Process& p = process();
    if (p.app) {
        // A recreated surface, maybe on a new render thread: that thread draws from now
        // on, and the next frame starts a new timeline. The launch keeps its size.
        p.app->drawer_ = threadNumber();
        p.app->refused_ = 0;
        p.app->clock_.restart();
        p.app->target_->surfaceRecreated();
        p.app->launcher_->rendererInit(width, height);
        return;
    }
    std::unique_ptr<NativeApp> app(new NativeApp());
    std::string error;
    if (!app->build(width, height, error)) {
        // The host hears it from nativeFailure.
        p.initError = error;
        return;
    }
    p.app = std::move(app);
    p.app->launcher_->rendererInit(width, height);
    p.app->target_->setApplication(p.app->application());
    p.inbox.store(&p.app->host_->inbox());
    p.shown.store(&p.app->target_->engine().shownIndex());
    p.practiceLog.store(p.app->practiceLog_.get());
}

int NativeApp::currentPassage() {
    const engine::ShownIndex* shown = process().shown.load();
    return shown ? shown->current() : engine::ShownIndex::kNone;
}

std::optional<std::string> NativeApp::assessTake(const std::int16_t* pcm, std::size_t count,
                                                 int rate, int passage, std::string& error) {
    if (rate < practice::WavReader::kMinRate || rate > practice::WavReader::kMaxRate) {
        error = "nativeAssessTake: " + std::to_string(rate) + " Hz (" +
                std::to_string(practice::WavReader::kMinRate) + " to " +
                std::to_string(practice::WavReader::kMaxRate) + " only)";
        return std::nullopt;
    }
    std::shared_ptr<const practice::Recitation> recitation;
    {
        Entry entry("nativeAssessTake");
        if (!entry) {
            error = "nativeAssessTake from inside a call the library made: ignored";
            return std::nullopt;
        }
        NativeApp* a = entry.app("nativeAssessTake");
        if (!a) {
            error = "nativeAssessTake before nativeInit: ignored";
            return std::nullopt;
        }
        engine::Engine& e = a->target_->engine();
        if (!a->recitations_)
            a->recitations_ = std::make_unique<driver::Recitations>(e.assets(), e.log());
        recitation = a->recitations_->share(passage, error);
        if (!recitation) {
            error = "nativeAssessTake: " + error;
            return std::nullopt;
        }
    }
    const practice::TakeResult result =
        practice::TakeAssessor::assess16(*recitation, pcm, count, rate, passage);
    // A take the host kept in the practice log gets its result there too.
    if (practicelog::TakeKeeper* log = process().practiceLog.load())
        log->verdictFor(passage, driver::verdictOf(result));
    return practice::toJson(result);
}

bool NativeApp::keepTake(std::vector<std::int16_t> samples, int rate) {
    Process& p = process();
    practicelog::TakeKeeper* log = p.practiceLog.load();
    const engine::ShownIndex* shown = p.shown.load();
    if (!log || !shown || shown->current() == engine::ShownIndex::kNone || samples.empty())
        return false;
    log->keep(shown->current(), {rate, std::move(samples)});
    return true;
}

std::optional<std::vector<std::int16_t>> NativeApp::latestTake(int rate) {
    Process& p = process();
    practicelog::TakeKeeper* log = p.practiceLog.load();
    const engine::ShownIndex* shown = p.shown.load();
    if (!log || !shown || shown->current() == engine::ShownIndex::kNone) return std::nullopt;
    auto sound = log->latestSound(shown->current());
    if (!sound) return std::vector<std::int16_t>{};
    return practicelog::TakeAudio::resample(*sound, rate).samples;
}

void NativeApp::voiceEnded(const std::string& what) {
    // No lock: the host may call from a thread that holds its own lock while the frame
    // thread waits for it inside setVideo, or from inside setVideo itself.
    if (engine::HostInbox* inbox = process().inbox.load())
        inbox->post({kVoiceEnded, what});
    else
        warn("voiceEnded before nativeInit: ignored");
}

bool NativeApp::build(int width, int height, std::string& error) {
    drawer_ = threadNumber();
    virtualClock_ = process().virtualClock;
    options_.tracePath.clear();
    if (!driver::OptionParser().parse(process().args, options_, error)) return false;
    options_.width = width;
    options_.height = height;
    options_.supply.assets = process().assets.get();
    options_.supply.log = process().log.get();
    // The reason a path is refused becomes the error; a warning goes on to the host's log
    // (standard error without one).
    std::ostringstream said;
    bool resolved = driver::resolvePaths(options_, said);
    std::string text = said.str();
    if (!resolved) {
        if (text.starts_with("primer: ")) text.erase(0, 8);
        error = text.empty() ? "cannot start" : text.substr(0, text.find('\n'));
        return false;
    }
    tellDiagnostics(text);
    std::ostream* trace = nullptr;
    if (options_.tracePath == "-") {
        trace = &std::cout;  // asked for: the host's standard output
    } else if (!options_.tracePath.empty()) {
        traceFile_.open(options_.tracePath, std::ios::binary | std::ios::trunc);
        if (!traceFile_) {
            error = "cannot write trace " + options_.tracePath + ": " + std::strerror(errno);
            return false;
        }
        // Line by line, so a reader sees each event while the app runs.
        traceFile_ << std::unitbuf;
        trace = &traceFile_;
    }
    host_ = std::make_unique<jni::JniJavaHost>();
    options_.supply.javaHost = host_.get();
    if (!options_.practicePath.empty())
        practiceLog_ = std::make_unique<practicelog::TakeKeeper>(options_.practicePath, [] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            return std::int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        });
    target_ = makeTarget(trace);
    host_->bind(target_->engine().log(), target_->engine().trace());
    launcher_ = std::make_unique<Launcher>(target_->engine());
    if (options_.scene)
        launcher_->setFirstScene([n = options_.scene](engine::Engine& engine) {
            return createSceneLayerScene(engine, n);
        });
    return true;
}

std::unique_ptr<driver::RunTarget> NativeApp::makeTarget(std::ostream* trace) {
    // The build's display when there is one to show (the default), else the headless
    // backends; either way with what the host supplied, and no trace unless one was asked
    // for (the library's standard output is the host's, not the app's).
    driver::TargetRequest request;
    request.trace = trace;
    request.headlessTrace = trace;
    std::ostringstream diagnostics;
    auto target = driver::makeRunTarget(options_, request, diagnostics);
    tellDiagnostics(diagnostics.str());
    return target;
}

bool NativeApp::onDrawingThread(const char* what) {
    std::uint64_t self = threadNumber();
    if (self == drawer_) return true;
    if (refused_ != self)
        target_->engine().log().printf(
            "%s from a thread that does not draw: ignored (nativeInit makes a thread the one "
            "that draws)",
            what);
    refused_ = self;
    return false;
}

bool NativeApp::frame(std::optional<double> hostSeconds) {
    Entry entry("frame");
    NativeApp* a = entry.app("nativeFrame");
    return a && a->drawFrame(hostSeconds);
}

bool NativeApp::drawFrame(std::optional<double> hostSeconds) {
    if (!onDrawingThread("frame")) return false;
    driver::ScriptRunner runner(*target_, application());
    if (!runner.going()) return false;
    if (practiceLog_) practiceLog_->passLog(target_->engine().log());
    if (virtualClock_) {
        target_->frame();
    } else {
        double interval = target_->engine().director().animationInterval();
        target_->frame(clock_.step(hostSeconds ? *hostSeconds : monotonicSeconds(), interval));
    }
    return runner.going();
}

std::string NativeApp::failure() {
    // Beside a call that waits on the host, nothing it could change is in motion.
    Entry entry("failure", Entry::Wait::Host);
    if (!entry && !entry.beside()) return {};
    Process& p = process();
    if (!p.app) return p.initError;
    std::string why = p.app->target_->traceFailure();
    if (why.empty()) return {};
    return "cannot write trace " + p.app->options_.tracePath + ": " + why +
           "; the run stopped there";
}

bool NativeApp::hasWindow() {
    Entry entry("hasWindow", Entry::Wait::Host);
    NativeApp* a = entry || entry.beside() ? process().app.get() : nullptr;
    if (!a) return false;
    return a->target_->hasDisplay();
}

void NativeApp::touches(engine::TouchDispatcher::Phase phase,
                        std::vector<std::pair<int, engine::Vec2>> touches) {
    if (touches.empty()) return;
    soon("touches", "nativeTouches", [phase, touches = std::move(touches)](NativeApp& a) {
        a.target_->engine().director().deliver(phase, touches);
    });
}

void NativeApp::keyBack() {
    soon("back key", "nativeKeyBack",
         [](NativeApp& a) { a.target_->engine().director().keyBack(); });
}

void NativeApp::pause() {
    soon("pause", "nativePause", [](NativeApp& a) {
        a.application().applicationDidEnterBackground();
        a.clock_.restart();  // the time in the background is no step
    });
}

void NativeApp::resume() {
    soon("resume", "nativeResume", [](NativeApp& a) {
        a.application().applicationWillEnterForeground();
        a.clock_.restart();
    });
}

std::string NativeApp::runCommand(const std::string& line) {
    Entry entry("script command");
    if (!entry) return "called from inside the library";
    NativeApp* a = entry.app("nativeCommand");
    if (!a) return "not initialised";
    driver::Command command;
    std::string problem;
    auto result = driver::ScriptParser::parseLine(line, command, problem);
    if (result == driver::ScriptParser::LineResult::Error) return problem;
    if (result == driver::ScriptParser::LineResult::Blank) return {};
    using K = driver::Command::Kind;
    // The wheel too, which a phone has not, so the renderer has no method for it, and a
    // script's word that a voice has ended, as the host would post it.
    if (command.kind != K::Probe && command.kind != K::Screenshot && command.kind != K::ShowScene &&
        command.kind != K::Wheel && command.kind != K::Ended)
        return "input and time come through the renderer's own methods";
    // A screenshot draws; a probe and a scene change do not.
    if (command.kind == K::Screenshot && !a->onDrawingThread("screenshot"))
        return "a screenshot draws: called from a thread that does not draw";
    driver::ScriptRunner runner(*a->target_, a->application());
    if (runner.going()) runner.run(command);
    return {};
}

}  // namespace primer
