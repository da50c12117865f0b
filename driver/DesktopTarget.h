#pragma once

#if PRIMER_HAVE_DESKTOP

#include <memory>
#include <ostream>
#include <string>

#include "driver/Options.h"
#include "driver/RunTarget.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/headless/TraceWriter.h"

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

    engine::Engine& engine() override { return platform_->engine(); }
    void frame() override;
    void frame(double seconds) override;
    [[nodiscard]] bool screenshot(const std::string& path, std::string& why) override {
        return platform_->screenshot(path, why);
    }
    void touch(engine::TouchDispatcher::Phase phase, int id, engine::Vec2 view) override {
        platform_->events().touch(phase, id, view);
    }
    void wheel(engine::Vec2 view, engine::Vec2 notches) override {
        platform_->events().wheel(view, notches);
    }
    bool isOpen() const override { return !platform_->events().quitRequested(); }
    std::string traceFailure() const override { return trace_.failure(); }
    void flushTrace() override { trace_.flush(); }
    void setApplication(engine::Application& app) override { platform_->setApplication(&app); }

    bool hasDisplay() const override { return platform_->hasDisplay(); }
    void runUntilClosed() override;

    desktop::DesktopPlatform& platform() { return *platform_; }

  private:
    explicit DesktopTarget(std::ostream* trace) : trace_(trace, false) {}

    headless::TraceWriter trace_;
    std::unique_ptr<desktop::DesktopPlatform> platform_;
};

}  // namespace driver

#endif
