#include "driver/DesktopTarget.h"

#if PRIMER_HAVE_DESKTOP

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/design/HostCommands.h"
#include "driver/PracticeVerdict.h"
#include "driver/RunTargets.h"
#include "engine/core/Engine.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/EventPump.h"
#include "platform/desktop/TakeCard.h"
#include "practice/TakeAssessor.h"

namespace driver {

// The window is this build's display.
std::unique_ptr<RunTarget> makeDisplayTarget(const Options& o, const TargetRequest& request,
                                             std::string& error) {
    auto window = DesktopTarget::create(o, request.trace, request.paced, error);
    if (window && (request.unseenWindow || window->hasDisplay())) return window;
    if (window) error = "no display";
    error = "no window (" + error + ")";
    return nullptr;
}

std::unique_ptr<DesktopTarget> DesktopTarget::create(const Options& o, std::ostream* trace,
                                                     bool paced, std::string& error) {
    std::unique_ptr<DesktopTarget> target(new DesktopTarget(trace));
    desktop::DesktopOptions d;
    d.size = {float(o.width), float(o.height)};
    d.fitToDisplay = !o.sizeGiven;
    d.title = kTitle;
    d.assetDir = o.assetDir;
    d.settingsPath = o.settingsPath;
    d.paced = paced;
    if (!o.noHost) d.hostMethod = primer::voiceRecorderMethod();
    d.supply = o.supply;
    // The tour pictures the reading screen recording, wherever it runs.
    d.silentMicrophone = !o.tourDir.empty();
    // A person playing hears of a missing sound device in the window; a script or the tour
    // keeps its pictures as they are.
    d.tellMissingSound = o.scriptPath.empty() && o.tourDir.empty();
    d.trace = trace ? &target->trace_ : nullptr;  // no trace asked for: none kept either
    d.echoLog = false;                            // the log lines are in the trace, as headless
    // The tour's pictures and a run with --seed are the same every time; a person playing
    // gets fresh chances.
    if (o.seedGiven || !o.tourDir.empty()) d.seed = o.seed;
    // A Java host of the app's own keeps its takes itself (through the library).
    if (!o.practicePath.empty() && !o.supply.javaHost) {
        target->practiceLog_ = std::make_unique<practicelog::TakeKeeper>(o.practicePath, [] {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            return std::int64_t(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
        });
        d.practiceLog = target->practiceLog_.get();
    }
    target->platform_ = desktop::DesktopPlatform::create(d, error);
    if (!target->platform_) return nullptr;
    return target;
}

DesktopTarget::DesktopTarget(std::ostream* trace) : trace_(trace, false) {}

DesktopTarget::~DesktopTarget() = default;

engine::Engine& DesktopTarget::engine() {
    return platform_->engine();
}

bool DesktopTarget::screenshot(const std::string& path, std::string& why) {
    return platform_->screenshot(path, why);
}

void DesktopTarget::touch(engine::TouchDispatcher::Phase phase, int id, engine::Vec2 view) {
    platform_->events().touch(phase, id, view);
}

void DesktopTarget::wheel(engine::Vec2 view, engine::Vec2 notches) {
    platform_->events().wheel(view, notches);
}

bool DesktopTarget::isOpen() const {
    return !platform_->events().quitRequested();
}

void DesktopTarget::setApplication(engine::Application& app) {
    platform_->setApplication(&app);
}

bool DesktopTarget::hasDisplay() const {
    return platform_->hasDisplay();
}

void DesktopTarget::frame() {
    trace_.setFrame(trace_.frame() + 1);
    showFeedback();
    platform_->frame();
    trace_.flush();
}

void DesktopTarget::frame(double seconds) {
    trace_.advance(seconds);
    showFeedback();
    platform_->frame(seconds);
    trace_.flush();
}

void DesktopTarget::enableTakeFeedback() {
    engine::Engine& e = platform_->engine();
    feedback_ = std::make_unique<TakeFeedback>(e.assets(), e.log());
    platform_->onTakeEnded([this, &e](const std::vector<std::int16_t>& take, int rate) {
        // What the judge would not look at is not copied either.
        const std::size_t n = std::min(
            take.size(), std::size_t(practice::TakeAssessor::kMaxTakeSeconds * double(rate)));
        feedback_->takeEnded({take.begin(), take.begin() + std::ptrdiff_t(n)}, rate,
                             e.shownIndex().current());
    });
}

void DesktopTarget::showFeedback() {
    if (!feedback_) return;
    if (std::optional<practice::TakeResult> r = feedback_->poll()) {
        platform_->card().show(r->stars, practice::feedbackSentence(*r));
        // The recorder kept the take when it ended; its result follows it into the log.
        if (practiceLog_) practiceLog_->verdictFor(r->passage, verdictOf(*r));
    }
}

void DesktopTarget::runUntilClosed() {
    double interval = platform_->engine().director().animationInterval();
    if (!feedback_) enableTakeFeedback();
    platform_->run([&](double seconds) {
        showFeedback();
        // The frame before ends here. Real time, in the trace's unit of whole frames.
        trace_.flush();
        trace_.setFrame(std::uint64_t(std::llround(seconds / interval)));
    });
}

}  // namespace driver

#endif
