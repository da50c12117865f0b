#include "driver/WebTarget.h"

#if PRIMER_HAVE_WEB

#include "app/design/HostCommands.h"

namespace driver {

std::unique_ptr<WebTarget> WebTarget::create(const Options& o, std::ostream* trace,
                                             std::string& error) {
    std::unique_ptr<WebTarget> target(new WebTarget(trace));
    web::WebOptions w;
    w.size = {float(o.width), float(o.height)};
    if (!o.noHost) w.hostMethod = primer::voiceRecorderMethod();
    w.supply = o.supply;
    // Points into the target itself, where trace_ is declared before platform_ and so is destroyed
    // after it.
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
    trace_.flush();
}

void WebTarget::frame(double seconds) {
    trace_.advance(seconds);
    platform_->advance(float(seconds));
    trace_.flush();
}

bool WebTarget::screenshot(const std::string& path, std::string& why) {
    if (platform_->screenshotToPage(path, why)) return true;
    platform_->log().printf("screenshot failed: %s (%s)", path.c_str(), why.c_str());
    return false;
}

void WebTarget::touch(engine::TouchDispatcher::Phase phase, int id, engine::Vec2 view) {
    auto& dialog = platform_->dialog();
    if (!dialog.isOpen()) return RunTarget::touch(phase, id, view);
    using P = engine::TouchDispatcher::Phase;
    // A press begins and ends; a move or a cancel presses nothing.
    if (phase == P::Began || phase == P::Ended)
        dialog.touch(phase == P::Ended, platform_->toDrawable(view));
}

}  // namespace driver

#endif
