/*
 * Turns elapsed seconds into progress for update and returns time past the end.
 */
#include "engine/actions/ActionInterval.h"

#include <algorithm>

namespace engine {

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
    ++runs_;
}

void ActionInterval::stop() {
    ++runs_;
    Action::stop();
}

double ActionInterval::advance(double dt) {
    if (done_ || !target_) return dt;
    elapsed_ += dt;
    if (elapsed_ + kTimeTolerance >= duration_) {
        // With duration 1, elapsed 0.9 and dt 0.25, this leaves 0.15 for the caller.
        double left = elapsed_ - duration_;
        elapsed_ = duration_;
        done_ = true;
        update(1);
        return left;
    }
    update(float(std::max(0.0, elapsed_) / duration_));
    return 0;
}

}  // namespace engine
