#pragma once

#include "engine/core/Action.h"

namespace engine {

// An action with a known length.
//
// Time is carried exactly: `advance` returns the part of dt beyond the action's end, so a
// sequence or a repeat hands it on to the next leg and loops never drift. A leg within a
// microsecond of its end counts as finished; the few nanoseconds it is short come back as
// a slightly negative remainder, so no time is lost either way.
class FiniteTimeAction : public Action {
  public:
    float duration() const { return duration_; }

    void step(float dt) override { advance(dt); }
    // Moves on by dt seconds; returns the time left over past the end (0 while running).
    virtual double advance(double dt) = 0;
    // Shows the state at progress t (0 start, 1 end). Easings may pass values beyond [0, 1].
    virtual void update(float t) = 0;

  protected:
    explicit FiniteTimeAction(float duration) : duration_(duration > 0 ? duration : 0) {}

    float duration_;
};

// Runs over a duration; subclasses say what progress t looks like in `update`. A duration
// of 0 reaches its end state on the first step.
class ActionInterval : public FiniteTimeAction {
  public:
    // Legs that end within this many seconds of a step count as finished in that step.
    static constexpr double kTimeTolerance = 1e-6;

    void startWithTarget(Node* target) override;
    void stop() override;
    bool isDone() const override { return done_; }
    double advance(double dt) override;
    double elapsed() const { return elapsed_; }

  protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

    // Composite actions step children that may run callbacks; a callback can stop this
    // action or start it afresh. Take `run()` before stepping a child and check
    // `stillRunning` after it before touching any state.
    unsigned run() const { return runs_; }
    bool stillRunning(unsigned run) const { return target_ && runs_ == run; }

    double elapsed_ = 0;
    bool done_ = false;

  private:
    unsigned runs_ = 0;
};

// The clone of `action` as its own type (clone() hands out the base type).
template <typename T>
RefPtr<T> cloneOf(const T& action) {
    return RefPtr<T>(static_cast<T*>(action.clone().get()));
}

}  // namespace engine
