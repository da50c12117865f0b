#include "app/native/NativeApp.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <iostream>
#include <mutex>
#include <sstream>

#include "app/design/HostCommands.h"
#include "driver/DesktopTarget.h"
#include "driver/HeadlessTarget.h"
#include "driver/ResolvePaths.h"
#include "driver/ScriptRunner.h"
#include "platform/jni/JniSupply.h"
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
    std::mutex lock;                       // taken by every entry point
    std::atomic<std::uint64_t> holder{0};  // the thread inside an entry point, or 0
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

// Holds the process's lock for one entry point. False when the calling thread is already
// inside one (a host callback calling back in): the lock is not taken again then.
class NativeApp::Entry {
  public:
    explicit Entry(const char* what) {
        Process& p = process();
        if (p.holder.load() == threadNumber()) {
            std::string line = std::string(what) + " from inside a call the library made: ignored";
            if (p.app)
                p.app->target_->engine().log().write(line);
            else
                warn(line);
            return;
        }
        p.lock.lock();
        p.holder.store(threadNumber());
        held_ = true;
    }
    ~Entry() {
        if (!held_) return;
        // The host reads the trace as soon as a call returns: what the call traced (a
        // probe, the pause's music and effects) is written before it does.
        if (NativeApp* a = process().app.get(); a && a->target_) a->target_->flushTrace();
        process().holder.store(0);
        process().lock.unlock();
    }
    Entry(const Entry&) = delete;
    Entry& operator=(const Entry&) = delete;
    explicit operator bool() const { return held_; }
    // The app, or null (with a line) before the first initialisation.
    NativeApp* app(const char* what) const {
        NativeApp* a = held_ ? process().app.get() : nullptr;
        if (held_ && !a) warn(std::string(what) + " before nativeInit: ignored");
        return a;
    }

  private:
    bool held_ = false;
};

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
        p.assets = std::make_unique<jni::JniAssets>(env, assets, diagnostics());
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
    target_ = makeTarget(trace);
    host_->bind(target_->engine().log(), target_->engine().trace());
    launcher_ = std::make_unique<Launcher>(target_->engine());
    if (options_.scene)
        launcher_->setFirstScene([n = options_.scene](engine::Engine& engine) {
            return scenes::createSceneLayerScene(engine, n);
        });
    return true;
}

std::unique_ptr<driver::RunTarget> NativeApp::makeTarget(std::ostream* trace) {
    // The desktop's window when there is one to show (the default), else the headless
    // backends; either way with what the host supplied, and no trace unless one was asked
    // for (the library's standard output is the host's, not the app's).
    if (!options_.headless) {
#if PRIMER_HAVE_DESKTOP
        std::string why;
        auto window = driver::DesktopTarget::create(options_, trace, true, why);
        if (window && window->platform().hasDisplay()) return window;
        warn("no window (" + (window ? std::string("no display") : why) + "); running headless");
#else
        warn("this build has no window; running headless");
#endif
    }
    headless::HeadlessOptions h;
    h.assetDir = options_.assetDir;
    h.settingsPath = options_.settingsPath;
    h.seed = options_.seed;
    h.traceOut = trace;
    h.keepRecords = false;  // a long run must not fill the memory
    h.supply = options_.supply;
    return std::make_unique<driver::HeadlessTarget>(h);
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
    if (virtualClock_) {
        target_->frame();
    } else {
        double interval = target_->engine().director().animationInterval();
        target_->frame(clock_.step(hostSeconds ? *hostSeconds : monotonicSeconds(), interval));
    }
    return runner.going();
}

std::string NativeApp::failure() {
    Entry entry("failure");
    if (!entry) return {};
    Process& p = process();
    if (!p.app) return p.initError;
    std::string why = p.app->target_->traceFailure();
    if (why.empty()) return {};
    return "cannot write trace " + p.app->options_.tracePath + ": " + why +
           "; the run stopped there";
}

bool NativeApp::hasWindow() {
    Entry entry("hasWindow");
    NativeApp* a = entry ? process().app.get() : nullptr;
    if (!a) return false;
#if PRIMER_HAVE_DESKTOP
    auto* window = dynamic_cast<driver::DesktopTarget*>(a->target_.get());
    return window && window->platform().hasDisplay();
#else
    return false;
#endif
}

void NativeApp::touches(engine::TouchDispatcher::Phase phase,
                        const std::vector<std::pair<int, engine::Vec2>>& touches) {
    Entry entry("touches");
    NativeApp* a = entry.app("nativeTouches");
    if (!a || touches.empty()) return;
    auto& d = a->target_->engine().director();
    using Phase = engine::TouchDispatcher::Phase;
    switch (phase) {
        case Phase::Began:
            d.touchesBegan(touches);
            break;
        case Phase::Moved:
            d.touchesMoved(touches);
            break;
        case Phase::Ended:
            d.touchesEnded(touches);
            break;
        case Phase::Cancelled:
            d.touchesCancelled(touches);
            break;
    }
}

void NativeApp::keyBack() {
    Entry entry("back key");
    if (NativeApp* a = entry.app("nativeKeyBack")) a->target_->engine().director().keyBack();
}

void NativeApp::pause() {
    Entry entry("pause");
    if (NativeApp* a = entry.app("nativePause")) {
        a->application().applicationDidEnterBackground();
        a->clock_.restart();  // the time in the background is no step
    }
}

void NativeApp::resume() {
    Entry entry("resume");
    if (NativeApp* a = entry.app("nativeResume")) {
        a->application().applicationWillEnterForeground();
        a->clock_.restart();
    }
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
