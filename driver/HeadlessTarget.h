#pragma once

#include <memory>
#include <optional>

#include "driver/RunTarget.h"
#include "driver/TakeJudge.h"
#include "platform/headless/HeadlessPlatform.h"

namespace driver {

// Runs the script on the headless backends: no window, no sound device, a frame clock.
class HeadlessTarget : public RunTarget {
  public:
    explicit HeadlessTarget(const headless::HeadlessOptions& options) : platform_(options) {}

    engine::Engine& engine() override { return platform_.engine(); }
    void frame() override { platform_.frame(); }
    void frame(double seconds) override { platform_.frame(seconds); }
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

  private:
    void heard(const engine::JavaStaticMethod& method, const std::string& argument);
    void judgeTake();

    headless::HeadlessPlatform platform_;
    std::optional<std::string> nextTake_;
    bool recording_ = false;            // the take has started: the host was asked to record
    std::unique_ptr<TakeJudge> judge_;  // made at the first take, kept for the run
};

}  // namespace driver
