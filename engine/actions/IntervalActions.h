#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves the node to a point of its parent's space; ends exactly on it.
class MoveTo : public ActionInterval {
  public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position) : ActionInterval(duration), end_(position) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, end_); }

  protected:
    Vec2 start_, end_;
};

// Moves the node by an offset from where it is when the action starts.
class MoveBy : public MoveTo {
  public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta) : MoveTo(duration, {}), delta_(delta) {}
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override { return create(duration_, delta_); }

  private:
    Vec2 delta_;
};

// Scales the node to the given factors; ends exactly on them.
class ScaleTo : public ActionInterval {
  public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY)
        : ActionInterval(duration), endX_(scaleX), endY_(scaleY) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, endX_, endY_); }

  protected:
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

// Multiplies the node's scale by the given factors.
class ScaleBy : public ScaleTo {
  public:
    static RefPtr<ScaleBy> create(float duration, float scale);
    static RefPtr<ScaleBy> create(float duration, float scaleX, float scaleY);
    ScaleBy(float duration, float scaleX, float scaleY)
        : ScaleTo(duration, 1, 1), byX_(scaleX), byY_(scaleY) {}
    void startWithTarget(Node* target) override;
    RefPtr<Action> clone() const override { return create(duration_, byX_, byY_); }

  private:
    float byX_, byY_;
};

// Turns the node the shorter way round to an angle (degrees, clockwise) and ends exactly
// on it.
class RotateTo : public ActionInterval {
  public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, end_); }

  private:
    float end_, turn_ = 0;
};

// Turns the node by an angle (degrees, clockwise) from where it is when it starts.
class RotateBy : public ActionInterval {
  public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : ActionInterval(duration), turn_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RefPtr<Action> clone() const override { return create(duration_, turn_); }

  private:
    float start_ = 0, turn_;
};

// Waits.
class DelayTime : public ActionInterval {
  public:
    static RefPtr<DelayTime> create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}
    void update(float) override {}
    RefPtr<Action> clone() const override { return create(duration_); }
};

// Runs actions one after another. Each starts when it is reached, so it begins from the
// state the one before it left; time beyond the end of one leg goes to the next.
class Sequence : public ActionInterval {
  public:
    using List = std::vector<RefPtr<FiniteTimeAction>>;
    static RefPtr<Sequence> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Sequence> create(List actions);
    explicit Sequence(List actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    // Under an easing: legs are only walked forwards, as a finished leg cannot be undone.
    void update(float t) override;
    RefPtr<Action> clone() const override;

  private:
    FiniteTimeAction& enterCurrent();
    void leaveCurrent();

    List actions_;
    std::vector<double> starts_;  // when each leg begins
    std::size_t current_ = 0;
    bool entered_ = false;  // actions_[current_] has been started
};

// Runs actions side by side; it lasts as long as the longest.
class Spawn : public ActionInterval {
  public:
    using List = std::vector<RefPtr<FiniteTimeAction>>;
    static RefPtr<Spawn> create(std::initializer_list<RefPtr<FiniteTimeAction>> actions);
    static RefPtr<Spawn> create(List actions);
    explicit Spawn(List actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;

  private:
    List actions_;
    std::vector<bool> finished_;
};

// Runs an action a number of times in a row, restarting it from the state the previous
// run left. Any count up to 4294967295 works; callbacks inside fire once per run. An
// action that takes no time runs once a step, as in RepeatForever, so that a step always
// ends.
class Repeat : public ActionInterval {
  public:
    static RefPtr<Repeat> create(RefPtr<FiniteTimeAction> action, std::uint32_t times);
    Repeat(RefPtr<FiniteTimeAction> action, std::uint32_t times);

    void startWithTarget(Node* target) override;
    void stop() override;
    double advance(double dt) override;
    void update(float t) override;
    RefPtr<Action> clone() const override;
    std::uint32_t times() const { return times_; }
    // Runs finished so far.
    std::uint64_t runsDone() const { return count_; }

  private:
    RefPtr<FiniteTimeAction> inner_;
    std::uint32_t times_;
    std::uint64_t count_ = 0;
};

// Runs an action again and again until stopped. An action that takes no time runs once a
// step, so that a step always ends.
class RepeatForever : public Action {
  public:
    static RefPtr<RepeatForever> create(RefPtr<ActionInterval> action);
    explicit RepeatForever(RefPtr<ActionInterval> action) : inner_(std::move(action)) {}

    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    // Never ends by itself; without an action to repeat it has nothing to do.
    bool isDone() const override { return !inner_; }
    RefPtr<Action> clone() const override;

  private:
    RefPtr<ActionInterval> inner_;
    unsigned runs_ = 0;
};

}  // namespace engine
