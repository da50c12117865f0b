#pragma once

#include "driver/RunTarget.h"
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

  private:
    headless::HeadlessPlatform platform_;
};

}  // namespace driver
