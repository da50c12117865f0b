#include "driver/WebTarget.h"

#if PRIMER_HAVE_WEB

#include <emscripten.h>

#include <cmath>

#include "app/HostCommands.h"

namespace driver {

namespace {

// clang-format off
EM_JS(void, primer_page_screenshot,
      (const char* name, int width, int height, const unsigned char* rgba), {
          if (window.primerPage)
              window.primerPage.screenshot(UTF8ToString(name), width, height,
                                           HEAPU8.subarray(rgba, rgba + width * height * 4));
      });
// clang-format on

}  // namespace

std::unique_ptr<WebTarget> WebTarget::create(const Options& o, std::ostream* trace,
                                             std::string* error) {
    std::unique_ptr<WebTarget> target(new WebTarget(trace));
    web::WebOptions w;
    w.size = {float(o.width), float(o.height)};
    if (!o.noHost) w.hostMethod = primer::voiceRecorderMethod();
    w.trace = trace ? &target->trace_ : nullptr;
    w.echoLog = !trace;  // with a trace, the log lines are in it
    // The tour and a run with --seed are the same every time, as on the desktop.
    if (o.seedGiven || !o.tourDir.empty()) w.seed = o.seed;
    target->platform_ = web::WebPlatform::create(w, error);
    if (!target->platform_) return nullptr;
    return target;
}

void WebTarget::frame() {
    trace_.setFrame(trace_.frame() + 1);
    platform_->advance(float(platform_->engine().director().animationInterval()));
}

void WebTarget::setSeconds(double seconds) {
    double interval = platform_->engine().director().animationInterval();
    trace_.setFrame(std::uint64_t(std::llround(seconds / interval)));
}

void WebTarget::screenshot(const std::string& path) {
    int w = 0, h = 0;
    std::vector<std::uint8_t> pixels = platform_->capture(w, h);
    if (pixels.empty()) {
        platform_->log().printf("screenshot failed: %s (nothing drawn)", path.c_str());
        return;
    }
    primer_page_screenshot(path.c_str(), w, h, pixels.data());
}

void WebTarget::touch(engine::TouchDispatcher::Phase phase, int id, engine::Vec2 view) {
    auto& dialog = platform_->dialog();
    if (!dialog.isOpen()) return RunTarget::touch(phase, id, view);
    using P = engine::TouchDispatcher::Phase;
    dialog.touch(phase == P::Ended, platform_->toDrawable(view));
}

}  // namespace driver

#endif
