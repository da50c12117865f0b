#pragma once

#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/shell/Launcher.h"
#include "driver/Options.h"
#include "driver/Recitations.h"
#include "driver/RunTarget.h"
#include "engine/base/FrameClock.h"
#include "engine/base/LogSink.h"
#include "engine/input/TouchDispatcher.h"
#include "platform/jni/JniJavaHost.h"
#include "platform/practicelog/TakeKeeper.h"

namespace primer {

// The native side of a Java process: what the Java renderer's native methods reach. One
// app exists per process; the first renderer initialisation builds it and it is kept until
// the process ends. Its parts are declared so that each outlives what uses it: the bridge
// to the Java host outlives the platform and the engine that call it, and the platform
// outlives the application that the launcher made on it.
//
// Threads: calls from different threads run one after another and never at once, and
// whatever the library writes (trace, log) is written whole; a call waits at most for the
// one in progress (a frame). Touches, the back key, pause and resume wait no longer than
// until the call in progress waits on the host's asset source (a slow read): they are then
// queued for that call to run, in order, before it returns, and return at once; the failure
// and window queries are answered then. The thread that
// calls rendererInit, the first time or again (a phone recreates its render thread with
// its surface), becomes the drawing thread: frame() and a screenshot from any other thread
// do nothing (one log line for each thread that tries). Touches, the back key, pause,
// resume, probes and scene changes may come from any thread and take effect at once, not
// at a later frame (voiceEnded excepted: see there). An entry
// point called from inside a call that the library is making into the host (setVideo, the
// asset source, the log sink) is refused with a log line: the engine is mid-frame then.
class NativeApp {
  public:
    // Before the first initialisation: the `primer` program's flags for the platform
    // (--headless, --assets, --settings, --seed, --trace, --scene, --size), and
    // --virtual-clock: every frame advances one frame interval whatever the time, as under
    // a script, so a run repeats byte for byte. Without --trace there is no trace. Returns
    // an error message, empty when taken. Afterwards it is refused.
    static std::string configure(const std::vector<std::string>& args);
    // Before the first initialisation: the parts of the platform that the host hands over
    // (engine::PlatformSupply), either of them null: its assets as bytes (a
    // primer.engine.AssetSource), so no asset folder is needed, and its log (a
    // primer.engine.LogSink), which then hears every log line and every line the native
    // side would write on standard error. A second call replaces the first. Returns an
    // error message, empty when taken (a pending Java exception is cleared then).
    static std::string supply(JNIEnv* env, jobject assets, jobject log);
    // The renderer initialisation, from the thread that is to draw: the first call builds
    // the platform for a surface of width x height and launches the app on it (or keeps
    // why it could not, for failure()); a later one hands the drawing over to its thread,
    // the app, its scene and its state as they are, the surface size the launch's.
    static void rendererInit(int width, int height);
    // One frame on the drawing thread (a window also handles its events first). The step
    // is the real time since the frame before (at most engine::FrameClock::kMaxStep), from
    // `hostSeconds` (the host's frame time, seconds on a monotonic clock) or, without it,
    // the library's own monotonic clock; under --virtual-clock one frame interval. False,
    // and no frame, from another thread, before the first initialisation, once the window
    // has been closed or once a trace line could not be written.
    static bool frame(std::optional<double> hostSeconds);
    // Why the run stopped early ("cannot write trace FILE: why; the run stopped there") or
    // never started (the first initialisation's error); empty while it runs as it should.
    static std::string failure();
    // True when the platform is a window that shows (not headless, not offscreen).
    static bool hasWindow();
    static void touches(engine::TouchDispatcher::Phase phase,
                        std::vector<std::pair<int, engine::Vec2>> touches);
    static void keyBack();
    // The host's word that a recording ("record") or a playback ("play") has ended by
    // itself. Unlike every other entry point it takes no lock and may come from any thread,
    // a call the library is making into the host (setVideo) included: it is posted to the
    // host's inbox and reaches the app at the start of the next frame. Before the first
    // initialisation it is ignored, with a line.
    static void voiceEnded(const std::string& what);
    // The passage the reading screen shows (the last it showed), or -1 before it has shown
    // one. No lock, any thread.
    static int currentPassage();
    // A take (16-bit mono PCM at `rate`, 8000 to 48000 Hz) held against the recitation of
    // `passage`: the result as --assess prints it (one JSON line, without its line end), or
    // nothing with one line in `error` (a rate out of bounds, a passage that is not the
    // pack's, a missing recording, no app yet, a call from inside a callback). Any thread:
    // it waits for the frame in progress only to fetch the recitation (made once per
    // passage) and judges the take after letting go, so frames go on meanwhile.
    static std::optional<std::string> assessTake(const std::int16_t* pcm, std::size_t count,
                                                 int rate, int passage, std::string& error);
    // The host's practice log (--practice FILE given to configure; none without it): a take
    // the host made (16-bit mono at `rate` Hz), kept under the passage the reading screen
    // shows; false with no log or no passage shown. From any thread, without the lock.
    static bool keepTake(std::vector<std::int16_t> samples, int rate);
    // The latest take of the passage shown, at `rate` Hz: nothing with no log or no passage
    // shown (the host plays its own last take), empty when the passage has none. Any thread.
    static std::optional<std::vector<std::int16_t>> latestTake(int rate);
    static void pause();
    static void resume();
    // One script line that is neither input nor time: "probe 4/3", "screenshot FILE",
    // "scene N" (a screenshot only on the drawing thread). Returns an error message, empty
    // when it ran (or, once the run has stopped early, when it was skipped).
    static std::string runCommand(const std::string& line);
    // Where the native side's own lines go: the host's log, or standard error.
    static engine::LogSink& diagnostics();

  private:
    class Entry;
    NativeApp() = default;
    // The call inside an entry point starts (true) or ends (false) waiting on the host's
    // asset source; from any other thread it changes nothing.
    static void hostWaits(bool waiting);
    // An entry point that needs no drawing state: `work` runs at once, or, beside a call
    // that waits on the host, is queued for that call to run before it returns (`method`
    // names it in the line when there is no app yet).
    static void soon(const char* what, const char* method, std::function<void(NativeApp&)> work);
    [[nodiscard]] bool build(int width, int height, std::string& error);
    std::unique_ptr<driver::RunTarget> makeTarget(std::ostream* trace);
    bool drawFrame(std::optional<double> hostSeconds);
    // False (logged once for each thread in a row that tries) off the drawing thread.
    bool onDrawingThread(const char* what);
    engine::Application& application() { return *launcher_->application(); }

    driver::Options options_;
    bool virtualClock_ = false;
    // Threads by a number of their own (threadNumber), never reused: a new thread may get
    // the system id of one that has ended, and must not pass for the thread that drew.
    std::uint64_t drawer_ = 0;
    std::uint64_t refused_ = 0;  // the last thread refused, so that a loop logs once
    engine::FrameClock clock_;
    std::ofstream traceFile_;
    std::unique_ptr<jni::JniJavaHost> host_;
    std::unique_ptr<practicelog::TakeKeeper> practiceLog_;  // the host's takes; null: none
    std::unique_ptr<driver::RunTarget> target_;
    std::unique_ptr<Launcher> launcher_;
    std::unique_ptr<driver::Recitations> recitations_;  // made at the first take
};

}  // namespace primer
