/*
 * Measures each step from the stored previous time and keeps measured steps between 0 and
 * kMaxStep.
 */
#include "engine/base/FrameClock.h"

#include <cmath>

namespace engine {

double FrameClock::step(double now, double interval) {
    if (!std::isfinite(now)) return interval;
    if (!started_) {
        started_ = true;
        last_ = now;
        return interval;
    }
    double elapsed = now - last_;
    if (elapsed < 0) {
        // After 10.0, a time of 9.9 leaves last_ alone, while 9.5 replaces it.
        if (elapsed < -kMaxStep) last_ = now;
        return 0;
    }
    last_ = now;
    return elapsed > kMaxStep ? kMaxStep : elapsed;
}

}  // namespace engine
