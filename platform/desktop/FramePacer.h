#pragma once

#include <functional>

#include "engine/base/FrameClock.h"

namespace desktop {

// Keeps frames on the real clock. Each frame is due one interval after the one before, on
// a fixed timeline rather than "an interval after the last frame ended", so rounding in
// the sleeps and the time spent drawing never add up: 600 frames at 1/60 s take 10 s.
// After a stall (a dragged window, a debugger) longer than `maxLag` the timeline starts
// again from now instead of running the missed frames in a burst.
class FramePacer {
  public:
    using Now = std::function<double()>;                   // seconds, never going back
    using SleepUntil = std::function<void(double until)>;  // may wake a little early or late

    FramePacer(Now now, SleepUntil sleepUntil, double maxLag = engine::FrameClock::kMaxStep)
        : now_(std::move(now)), sleepUntil_(std::move(sleepUntil)), maxLag_(maxLag) {}
    // The steady clock, sleeping in the operating system (no busy wait).
    static FramePacer realTime();

    // Waits until the next frame at `interval` after the last one is due. Returns the
    // seconds of real time since the last frame (0 for the first, or after restart()),
    // never more than maxLag.
    double wait(double interval);
    // The next frame comes at once and starts a new timeline (after a minimised window).
    void restart() { started_ = false; }

  private:
    Now now_;
    SleepUntil sleepUntil_;
    double maxLag_;
    bool started_ = false;
    double due_ = 0;   // when the last frame was due
    double last_ = 0;  // when the last frame began
};

}  // namespace desktop
