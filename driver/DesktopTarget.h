#pragma once

#if PRIMER_HAVE_DESKTOP

#include <memory>
#include <ostream>
#include <string>

#include "driver/Options.h"
#include "driver/RunTarget.h"
#include "driver/TakeFeedback.h"
#include "platform/headless/TraceWriter.h"
#include "platform/practicelog/TakeKeeper.h"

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
    static constexpr const char* kTitle = "快乐读韵文";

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

    // From now on each take the window's recorder ends is judged off the frame thread
    // against the passage the screen shows, and its card comes up at the first frame after
    // (within a few frames of the take's end). A person's own run has it (runUntilClosed);
    // scripts and the tour do not, so their traces and pictures stay as they were.
    void enableTakeFeedback();
    TakeFeedback* takeFeedback() { return feedback_.get(); }

  private:
    explicit DesktopTarget(std::ostream* trace);
    // The card of a take judged since the last frame, if any.
    void showFeedback();

    headless::TraceWriter trace_;
    // The voice recorder's practice log (--practice, or the user's in a window); it outlives
    // the platform, whose recorder hands it takes.
    std::unique_ptr<practicelog::TakeKeeper> practiceLog_;
    std::unique_ptr<desktop::DesktopPlatform> platform_;
    std::unique_ptr<TakeFeedback> feedback_;
};

}  // namespace driver

#endif
