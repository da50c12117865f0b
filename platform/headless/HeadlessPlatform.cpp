/*
 * Wires the headless services together around one engine and steps it by hand, each step running
 * the director's main loop once and then flushing the trace.
 */
#include "platform/headless/HeadlessPlatform.h"

#include <cmath>

namespace headless {

// The audio clock captures this and reads trace_, so the object must stay at its address while
// audio_ is in use.
HeadlessPlatform::HeadlessPlatform(const HeadlessOptions& o)
    : trace_(o.traceOut, o.keepRecords),
      log_(trace_, o.echoLog, o.keepRecords, o.supply.log),
      folder_({o.assetDir}),
      assets_(o.supply.assetsOr(folder_)),
      audio_(assets_, log_, [this] { return trace_.seconds(); }),
      tracedAudio_(audio_, trace_),
      settings_(o.settingsPath, log_, trace_),
      random_(o.seed),
      messageBox_(trace_),
      host_(trace_, o.keepRecords),
      services_{renderer_, images_, text_,   tracedAudio_, settings_,
                assets_,   log_,    random_, messageBox_,  o.supply.javaHostOr(host_),
                trace_},
      engine_(std::make_unique<engine::Engine>(services_)) {}

void HeadlessPlatform::frame() {
    trace_.setFrame(trace_.frame() + 1);
    auto& d = engine_->director();
    d.mainLoop(float(d.animationInterval()));
    trace_.flush();
}

// Moves the trace on by the given time, where frame() raises its frame number by one instead.
void HeadlessPlatform::frame(double seconds) {
    trace_.advance(seconds);
    engine_->director().mainLoop(float(seconds));
    trace_.flush();
}

void HeadlessPlatform::seconds(double s) {
    // Rounded to whole frames: at an interval of 1/60, 1 second gives 60, 0.01 gives 1 and 0.005
    // gives 0.
    frames(int(std::lround(s / engine_->director().animationInterval())));
}

}  // namespace headless
