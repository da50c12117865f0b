#pragma once

#if PRIMER_HAVE_WEB

#include <memory>
#include <ostream>
#include <string>

#include "driver/Options.h"
#include "driver/RunTarget.h"
#include "platform/headless/TraceWriter.h"
#include "platform/web/WebPlatform.h"

namespace driver {

// Runs the app in a browser page. Its trace clock counts frames, as headless does; the
// page drives the frames (one animation frame at a time), so nothing here loops.
class WebTarget : public RunTarget {
  public:
    // Null, with the reason in `error`, when the page gives no WebGL. A null `trace`
    // keeps none.
    [[nodiscard]] static std::unique_ptr<WebTarget> create(const Options& options,
                                                           std::ostream* trace, std::string& error);

    engine::Engine& engine() override { return platform_->engine(); }
    void frame() override;
    void frame(double seconds) override;
    // The drawn surface goes to the page (window.primerShots[FILE], a PNG data URL).
    [[nodiscard]] bool screenshot(const std::string& path, std::string& why) override;
    // While the page's dialog is up it takes the touch, as it does a finger's.
    void touch(engine::TouchDispatcher::Phase phase, int id, engine::Vec2 view) override;
    std::string traceFailure() const override { return trace_.failure(); }
    void flushTrace() override { trace_.flush(); }

    web::WebPlatform& platform() { return *platform_; }

  private:
    explicit WebTarget(std::ostream* trace) : trace_(trace, false) {}

    headless::TraceWriter trace_;
    std::unique_ptr<web::WebPlatform> platform_;
};

}  // namespace driver

#endif
