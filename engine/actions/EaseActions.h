#pragma once

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs an interval action along an easing curve: same duration, same end state, a
// different pace in between.
class ActionEase : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    const RefPtr<ActionInterval>& inner() const { return inner_; }

  protected:
    explicit ActionEase(RefPtr<ActionInterval> inner);
    RefPtr<ActionInterval> innerClone() const;
    virtual float ease(float t) const = 0;

    RefPtr<ActionInterval> inner_;
};

// Slow, then a steep rush through the middle, then slow again.
class EaseExponentialInOut : public ActionEase {
  public:
    static RefPtr<EaseExponentialInOut> create(RefPtr<ActionInterval> inner);
    explicit EaseExponentialInOut(RefPtr<ActionInterval> inner) : ActionEase(std::move(inner)) {}
    RefPtr<Action> clone() const override { return create(innerClone()); }

  protected:
    float ease(float t) const override;
};

// Bounces off the start, then bounces into the end.
class EaseBounceInOut : public ActionEase {
  public:
    static RefPtr<EaseBounceInOut> create(RefPtr<ActionInterval> inner);
    explicit EaseBounceInOut(RefPtr<ActionInterval> inner) : ActionEase(std::move(inner)) {}
    RefPtr<Action> clone() const override { return create(innerClone()); }

  protected:
    float ease(float t) const override;
};

// Falls onto the end and bounces there, like a dropped ball.
class EaseBounceOut : public ActionEase {
  public:
    static RefPtr<EaseBounceOut> create(RefPtr<ActionInterval> inner);
    explicit EaseBounceOut(RefPtr<ActionInterval> inner) : ActionEase(std::move(inner)) {}
    RefPtr<Action> clone() const override { return create(innerClone()); }

  protected:
    float ease(float t) const override;
};

// Springs away from the start and settles onto the end, overshooting both.
class EaseElasticInOut : public ActionEase {
  public:
    static RefPtr<EaseElasticInOut> create(RefPtr<ActionInterval> inner, float period = 0.3f);
    EaseElasticInOut(RefPtr<ActionInterval> inner, float period)
        : ActionEase(std::move(inner)), period_(period) {}
    RefPtr<Action> clone() const override { return create(innerClone(), period_); }
    float period() const { return period_; }

  protected:
    float ease(float t) const override;

  private:
    float period_;
};

// Accelerates, then decelerates, along t^rate.
class EaseInOut : public ActionEase {
  public:
    static RefPtr<EaseInOut> create(RefPtr<ActionInterval> inner, float rate);
    EaseInOut(RefPtr<ActionInterval> inner, float rate)
        : ActionEase(std::move(inner)), rate_(rate) {}
    RefPtr<Action> clone() const override { return create(innerClone(), rate_); }
    float rate() const { return rate_; }

  protected:
    float ease(float t) const override;

  private:
    float rate_;
};

}  // namespace engine
