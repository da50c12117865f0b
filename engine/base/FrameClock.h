#pragma once

namespace engine {

// Turns the times at which frames start into the steps the director advances by, so that
// animations run at their own speed on any screen rate (60, 90, 120 Hz) and a dropped frame
// is made up by a longer step. A step is the real time since the frame before, at most
// kMaxStep, the desktop's bound too: after a stall (a debugger, a return from the
// background) every animation moves on by that much at most instead of jumping. The first
// frame, and the first after restart(), advance one frame interval.
class FrameClock {
  public:
    static constexpr double kMaxStep = 0.25;  // seconds

    // `now`: the frame's start, in seconds on a monotonic clock. A time before the last one
    // counts as no time passed: within kMaxStep of it (jitter) the later time is kept, so
    // a clock that steps back a little stalls the engine for less than kMaxStep; further
    // back (a clock set back, or the frame after one far ahead) it is the new reference at
    // once. A time far ahead is one step of kMaxStep and the new reference too. One that
    // is not a number counts as one interval.
    double step(double now, double interval);
    void restart() { started_ = false; }

  private:
    bool started_ = false;
    double last_ = 0;
};

}  // namespace engine
