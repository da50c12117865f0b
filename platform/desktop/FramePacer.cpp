#include "platform/desktop/FramePacer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace desktop {

FramePacer FramePacer::realTime() {
    using Clock = std::chrono::steady_clock;
    auto seconds = [](Clock::time_point t) {
        return std::chrono::duration<double>(t.time_since_epoch()).count();
    };
    return FramePacer([seconds] { return seconds(Clock::now()); },
                      [](double until) {
                          auto at = Clock::time_point(std::chrono::duration_cast<Clock::duration>(
                              std::chrono::duration<double>(until)));
                          std::this_thread::sleep_until(at);
                      });
}

double FramePacer::wait(double interval) {
    double now = now_();
    if (!started_) {
        started_ = true;
        due_ = last_ = now;
        return 0;
    }
    due_ += interval;
    if (now > due_ + maxLag_) {
        due_ = now;  // too far behind to catch up: a new timeline
    } else {
        // A sleep may end early; the frame must not start before it is due.
        while (now < due_) {
            sleepUntil_(due_);
            now = now_();
        }
    }
    double elapsed = std::min(now - last_, maxLag_);
    last_ = now;
    return elapsed;
}

}  // namespace desktop
