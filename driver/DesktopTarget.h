#pragma once

#if PRIMER_HAVE_DESKTOP

#include <memory>
#include <ostream>
#include <string>

#include "driver/Options.h"
#include "driver/RunTarget.h"
#include "platform/headless/TraceWriter.h"

namespace desktop {
class DesktopPlatform;
}

namespace driver {

// Runs the app in an SDL window (or on SDL's offscreen driver, where there is no display).
// Each frame first handles the window's events; a paced target also waits for the real
// clock, so a person sees the app at its own speed. The trace clock counts frames, as the
// headless one does.
class DesktopTarget : public RunTarget {
  public:
    static constexpr const char* kTitle = "Rhyme Primer";

    // Null, with the reason in `error`, when no window can be had. A null `trace` keeps
    // none.
    [[nodiscard]] static std::unique_ptr<DesktopTarget> create(const Options& options,
                                                               std::ostream* trace, bool paced,
                                                               std::string& error);

    ~DesktopTarget() override;

    engine::Engine& engine() override;
    void frame() override;
    void frame(double seconds) override;
    [[nodiscard]] bool screenshot(const std::string& path, std::string& why) override;
    void touch(engine::TouchDispatcher::Phase phase, int id, engine::Vec2 view) override;
    void wheel(engine::Vec2 view, engine::Vec2 notches) override;
    bool isOpen() const override;
    std::string traceFailure() const override { return trace_.failure(); }
    void flushTrace() override { trace_.flush(); }
    void setApplication(engine::Application& app) override;

    bool hasDisplay() const override;
    void runUntilClosed() override;

    desktop::DesktopPlatform& platform() { return *platform_; }

  private:
    explicit DesktopTarget(std::ostream* trace);

    headless::TraceWriter trace_;
    std::unique_ptr<desktop::DesktopPlatform> platform_;
};

}  // namespace driver

#endif
