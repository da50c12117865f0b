#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/Launcher.h"
#include "driver/Options.h"
#include "driver/RunTarget.h"
#include "engine/TouchDispatcher.h"
#include "platform/jni/JniJavaHost.h"

namespace primer {

// The native side of a Java process: what the Java renderer's native methods reach. One
// exists per process; the first renderer initialisation builds it and it is kept until
// the process ends. Its parts are declared so that each outlives what uses it: the bridge
// to the Java host outlives the platform and the engine that call it, and the platform
// outlives the application that the launcher made on it.
//
// Threads: every call after the first initialisation must come from the thread that made
// it (the one that drives the frames); a call from another thread is refused with a log
// line, because the engine is not made to be shared between threads.
class NativeApp {
  public:
    // Before the first initialisation: the `primer` program's flags for the platform
    // (--headless, --assets, --settings, --seed, --trace, --scene). Without --trace there
    // is no trace. Returns an error message, empty when taken. Afterwards it is refused.
    static std::string configure(const std::vector<std::string>& args);
    // Before the first initialisation: the parts of the platform that the host hands over
    // (engine::PlatformSupply), either of them null: its assets as bytes (a
    // primer.engine.AssetSource), so no asset folder is needed, and its log (a
    // primer.engine.LogSink), which then hears every log line and every line the native
    // side would write on standard error. A second call replaces the first. Returns an
    // error message, empty when taken (a pending Java exception is cleared then).
    static std::string supply(JNIEnv* env, jobject assets, jobject log);
    // Where the native side's own lines go: the host's log, or standard error.
    static engine::LogSink& diagnostics();
    // The renderer initialisation: the first call builds the platform for a surface of
    // width x height and launches the app on it (or keeps why it could not, for
    // initFailure); later calls (a recreated surface) do nothing.
    static void rendererInit(int width, int height);
    // Null before the first initialisation, or when it failed.
    static NativeApp* instance();
    // Why the first initialisation built no app, or empty.
    static std::string initFailure();

    // One frame of the director's interval (a window also handles its events first).
    // False once the window has been closed or a trace line could not be written; no
    // frame runs then.
    bool frame();
    // Why the run stopped early ("cannot write trace FILE: why; the run stopped there"),
    // or empty.
    std::string failure() const;
    // True when the platform is a window that shows (not headless, not offscreen).
    bool hasWindow() const;
    void touches(engine::TouchDispatcher::Phase phase,
                 const std::vector<std::pair<int, engine::Vec2>>& touches);
    void keyBack();
    void pause();
    void resume();
    // One script line that is neither input nor time: "probe 4/3", "screenshot FILE",
    // "scene N". Returns an error message, empty when it ran (or, once the run has
    // stopped early, when it was skipped).
    std::string runCommand(const std::string& line);

    // False (logged) when called from a thread other than the initialising one.
    bool onItsThread(const char* what);

  private:
    NativeApp() = default;
    bool build(int width, int height, std::string& error);

    driver::Options options_;
    std::thread::id thread_;
    std::ofstream traceFile_;
    std::unique_ptr<jni::JniJavaHost> host_;
    std::unique_ptr<driver::RunTarget> target_;
    std::unique_ptr<Launcher> launcher_;
};

}  // namespace primer
