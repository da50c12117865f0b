#pragma once

#include <memory>
#include <optional>

#include "driver/RunTarget.h"
#include "driver/TakeJudge.h"
#include "platform/headless/HeadlessPlatform.h"
#if PRIMER_HAVE_PRACTICE_LOG
#include "platform/practicelog/TakeKeeper.h"
#endif

namespace driver {

// Runs the script on the headless backends: no window, no sound device, a frame clock.
class HeadlessTarget : public RunTarget {
  public:
    explicit HeadlessTarget(const headless::HeadlessOptions& options) : platform_(options) {}

    engine::Engine& engine() override { return platform_.engine(); }
    void frame() override {
        platform_.frame();
        passPracticeLog();
    }
    void frame(double seconds) override {
        platform_.frame(seconds);
        passPracticeLog();
    }
    [[nodiscard]] bool screenshot(const std::string& path, std::string& why) override;
    std::string traceFailure() const override { return platform_.trace().failure(); }
    void flushTrace() override { platform_.trace().flush(); }

    headless::HeadlessPlatform& platform() { return platform_; }

    // The stand-in recorder's next recording is `file`: when the recording it starts stops
    // (the app's stopRecord, or recordingEnded), the take is judged against the passage
    // the screen shows, in that frame, and traced as "practice passage=.. heard=.. ...";
    // a file it cannot judge logs one line instead. A run without it traces as before.
    [[nodiscard]] bool takeNext(const std::string& file, std::string& why) override;
    void recordingEnded() override;

    // --practice FILE: each judged take is kept there too (its sound, passage and result);
    // the log's own lines reach the app's log at the next frame. Without it, the trace is
    // as before.
    void keepTakesIn(const std::string& practicePath);

  private:
    void heard(const engine::JavaStaticMethod& method, const std::string& argument);
    void judgeTake();
    void passPracticeLog();

    headless::HeadlessPlatform platform_;
    std::optional<std::string> nextTake_;
    bool recording_ = false;            // the take has started: the host was asked to record
    std::unique_ptr<TakeJudge> judge_;  // made at the first take, kept for the run
#if PRIMER_HAVE_PRACTICE_LOG
    std::unique_ptr<practicelog::TakeKeeper> practiceLog_;
#endif
};

}  // namespace driver
