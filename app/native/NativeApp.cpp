#include "app/native/NativeApp.h"

#include <cerrno>
#include <cstring>
#include <iostream>
#include <sstream>

#include "driver/DesktopTarget.h"
#include "driver/Driver.h"
#include "driver/ScriptRunner.h"
#include "platform/jni/JniSupply.h"
#include "scenes/SceneRegistry.h"

namespace primer {

namespace {

// The driver's lines for standard error ("primer: ..."), one warning each.
void tellDiagnostics(const std::string& text) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("primer: ")) line.erase(0, 8);
        if (!line.empty()) NativeApp::diagnostics().line(engine::LogSink::Level::Warning, line);
    }
}

// What the process holds: the flags until the first initialisation, then the app. Ended
// with the process, app first.
struct Process {
    std::vector<std::string> args;
    // What the host hands over; kept with the process, since the platform uses them.
    std::unique_ptr<jni::JniLogSink> log;
    std::unique_ptr<jni::JniAssets> assets;
    engine::StderrLogSink stderrLog;
    std::unique_ptr<NativeApp> app;
    std::string initError;  // why the first initialisation built no app
};

Process& process() {
    static Process p;
    return p;
}

}  // namespace

std::string NativeApp::configure(const std::vector<std::string>& args) {
    if (process().app) return "the app is already running; configure comes first";
    driver::Options probe;
    std::string error;
    if (!driver::OptionParser().parse(args, probe, error)) return error;
    if (!probe.scriptPath.empty() || !probe.tourDir.empty())
        return "scripts and tours are played by the Java side, not configured";
    process().args = args;
    return {};
}

std::string NativeApp::supply(JNIEnv* env, jobject assets, jobject log) {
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

NativeApp* NativeApp::instance() {
    return process().app.get();
}

void NativeApp::rendererInit(int width, int height) {
    Process& p = process();
    if (p.app) {
        if (p.app->onItsThread("renderer initialisation"))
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
    p.app->target_->setApplication(*p.app->launcher_->application());
}

bool NativeApp::build(int width, int height, std::string& error) {
    thread_ = std::this_thread::get_id();
    options_.tracePath.clear();
    if (!driver::OptionParser().parse(process().args, options_, error)) return false;
    options_.width = width;
    options_.height = height;
    options_.supply.assets = process().assets.get();
    options_.supply.log = process().log.get();
    // The reason a path is refused becomes the error; a warning goes on to the host's log
    // (standard error without one).
    std::ostringstream said;
    bool resolved = driver::Driver(std::cout, said).resolvePaths(options_);
    std::string text = said.str();
    if (!resolved) {
        if (text.starts_with("primer: ")) text.erase(0, 8);
        error = text.empty() ? "cannot start" : text.substr(0, text.find('\n'));
        return false;
    }
    tellDiagnostics(text);
    driver::Driver driver(std::cout, said);
    std::ostream* trace = nullptr;
    if (options_.tracePath == "-") {
        trace = &std::cout;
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
    said.str({});
    target_ = driver.makeTarget(options_, trace);
    tellDiagnostics(said.str());
    if (!target_) {
        error = "no platform to run on";
        return false;
    }
    host_->bind(target_->engine().log(), target_->engine().trace());
    launcher_ = std::make_unique<Launcher>(target_->engine());
    if (options_.scene)
        launcher_->setFirstScene([n = options_.scene](engine::Engine& engine) {
            return scenes::createSceneLayerScene(engine, n);
        });
    return true;
}

bool NativeApp::onItsThread(const char* what) {
    if (std::this_thread::get_id() == thread_) return true;
    target_->engine().log().printf("%s from a thread that does not drive the frames: ignored",
                                   what);
    return false;
}

bool NativeApp::hasWindow() const {
#if PRIMER_HAVE_DESKTOP
    auto* window = dynamic_cast<driver::DesktopTarget*>(target_.get());
    return window && window->platform().hasDisplay();
#else
    return false;
#endif
}

bool NativeApp::frame() {
    driver::ScriptRunner runner(*target_, *launcher_->application());
    if (!onItsThread("frame")) return runner.going();
    if (runner.going()) target_->frame();
    return runner.going();
}

std::string NativeApp::initFailure() {
    return process().app ? std::string() : process().initError;
}

std::string NativeApp::failure() const {
    std::string why = target_->traceFailure();
    if (why.empty()) return {};
    return "cannot write trace " + options_.tracePath + ": " + why + "; the run stopped there";
}

void NativeApp::touches(engine::TouchDispatcher::Phase phase,
                        const std::vector<std::pair<int, engine::Vec2>>& touches) {
    if (!onItsThread("touches") || touches.empty()) return;
    auto& d = target_->engine().director();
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
    if (onItsThread("back key")) target_->engine().director().keyBack();
}

void NativeApp::pause() {
    if (onItsThread("pause")) launcher_->application()->applicationDidEnterBackground();
}

void NativeApp::resume() {
    if (onItsThread("resume")) launcher_->application()->applicationWillEnterForeground();
}

std::string NativeApp::runCommand(const std::string& line) {
    if (!onItsThread("script command")) return "called from another thread";
    driver::Command command;
    std::string problem;
    auto result = driver::ScriptParser::parseLine(line, command, problem);
    if (result == driver::ScriptParser::LineResult::Error) return problem;
    if (result == driver::ScriptParser::LineResult::Blank) return {};
    using K = driver::Command::Kind;
    if (command.kind != K::Probe && command.kind != K::Screenshot && command.kind != K::ShowScene)
        return "input and time come through the renderer's own methods";
    driver::ScriptRunner runner(*target_, *launcher_->application());
    if (runner.going()) runner.run(command);
    return {};
}

}  // namespace primer
