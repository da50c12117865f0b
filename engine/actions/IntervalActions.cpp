/*
 * Actions that last. The simple ones note the target's state when started and write a blend of
 * start and end for a progress t; the containers drive child actions instead. Sequence, Spawn and
 * Repeat can be driven in two ways: advance takes seconds and returns what it did not need, while
 * update takes progress, as an easing supplies it. A child may run a callback that stops or
 * restarts its container, so the containers note which run they are in before driving a child and
 * give up when it has changed.
 */
#include "engine/actions/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

namespace {

// std::lerp gives b exactly at t = 1, so "to" actions end on their target.
Vec2 lerp(Vec2 a, Vec2 b, float t) {
    return {std::lerp(a.x, b.x, t), std::lerp(a.y, b.y, t)};
}

template <typename List>
List withoutNulls(List actions) {
    // Later loops dereference the entries unchecked, so nulls have to go here. A list of nulls
    // alone becomes an empty action of length 0.
    std::erase_if(actions, [](const auto& a) { return !a; });
    return actions;
}

// Copies the children instead of sharing them: a child keeps its own target and progress, so it
// cannot serve two containers at once.
template <typename List>
List clones(const List& actions) {
    List out;
    for (const auto& a : actions) out.push_back(cloneOf(*a));
    return out;
}

}  // namespace

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return makeRef<MoveTo>(duration, position);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->position();
}

void MoveTo::update(float t) {
    if (target_) target_->setPosition(lerp(start_, end_, t));
}

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return makeRef<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    // Needs the start_ that the base has just read. As it is worked out at each start, repeated
    // runs travel on: by 5 from x = 10 ends at 15, the next run at 20.
    end_ = start_ + delta_;
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return makeRef<ScaleTo>(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeRef<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(std::lerp(startX_, endX_, t), std::lerp(startY_, endY_, t));
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float scale) {
    return makeRef<ScaleBy>(duration, scale, scale);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float scaleX, float scaleY) {
    return makeRef<ScaleBy>(duration, scaleX, scaleY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Taken from the scale at this start, so repeats compound: by 1.5 from 2 gives 3, then 4.5.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return makeRef<RotateTo>(duration, degrees);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // The shorter way: a turn in [-180, 180], measured back from the target so that the
    // end is the target exactly, whatever multiple of 360 the start carried.
    turn_ = std::remainder(end_ - target->rotation(), 360.0f);
}

void RotateTo::update(float t) {
    // From 350 to 10 degrees, turn_ is remainder(-340, 360) = 20: t = 0 gives -10, the same
    // heading as 350, t = 0.5 gives 0 and t = 1 gives 10.
    if (target_) target_->setRotation(end_ - turn_ * (1 - t));
}

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return makeRef<RotateBy>(duration, degrees);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->rotation();
}

void RotateBy::update(float t) {
    // The turn is not wrapped, so 720 degrees makes two full rounds.
    if (target_) target_->setRotation(start_ + turn_ * t);
}

RefPtr<DelayTime> DelayTime::create(float duration) {
    return makeRef<DelayTime>(duration);
}

// --- Sequence

RefPtr<Sequence> Sequence::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    return makeRef<Sequence>(List(actions));
}

RefPtr<Sequence> Sequence::create(List actions) {
    return makeRef<Sequence>(std::move(actions));
}

Sequence::Sequence(List actions) : ActionInterval(0), actions_(withoutNulls(std::move(actions))) {
    // Lengths of 1, 2 and 0.5 give starts_ of 0, 1 and 3 and a total of 3.5. The sum is kept in
    // double so that rounding does not build up over many legs.
    double total = 0;
    for (const auto& a : actions_) {
        starts_.push_back(total);
        total += a->duration();
    }
    duration_ = float(total);
}

void Sequence::startWithTarget(Node* target) {
    // Has to come before current_ is reset, since leaveCurrent() stops the leg that current_
    // names.
    if (entered_) leaveCurrent();  // started afresh while a leg ran
    ActionInterval::startWithTarget(target);
    current_ = 0;
    entered_ = false;
}

void Sequence::stop() {
    if (entered_) leaveCurrent();
    ActionInterval::stop();
}

// Starts the leg on the first call and just returns it on later ones. The caller must have checked
// that current_ is in range.
FiniteTimeAction& Sequence::enterCurrent() {
    FiniteTimeAction& leg = *actions_[current_];
    if (!entered_) {
        entered_ = true;
        leg.startWithTarget(target_);
    }
    return leg;
}

void Sequence::leaveCurrent() {
    // Cleared before the leg is stopped, so that a stop() arriving from inside that call does not
    // stop the leg a second time.
    entered_ = false;
    if (current_ < actions_.size()) actions_[current_]->stop();
}

double Sequence::advance(double dt) {
    if (done_ || !target_) return dt;
    const unsigned started = run();
    elapsed_ += dt;
    // With legs of 1 s and 2 s, a first step of 1.25 s ends the first leg, which hands back 0.25 s
    // for the second. Without legs the loop is skipped and the whole step is returned.
    while (current_ < actions_.size()) {
        FiniteTimeAction& leg = enterCurrent();
        dt = leg.advance(dt);
        // The run is checked first: after a restart from a callback, current_ and entered_ belong
        // to the new run and must not be moved on here.
        if (!stillRunning(started) || !leg.isDone()) return 0;
        leaveCurrent();
        ++current_;
    }
    done_ = true;
    elapsed_ = duration_;
    return dt;
}

void Sequence::update(float t) {
    if (!target_) return;
    const unsigned started = run();
    const double time = std::clamp(double(t), 0.0, 1.0) * duration_;
    // With legs of 1 s and 2 s, t = 0.5 is 1.5 s in: the first leg is brought to its end and left,
    // the second gets 0.5 / 2 = 0.25. If t falls back, into turns negative and the clamp holds the
    // current leg at its start.
    while (current_ < actions_.size()) {
        FiniteTimeAction& leg = enterCurrent();
        const double length = leg.duration();
        const double into = time - starts_[current_];
        // At t = 1 every leg ends exactly, whatever the rounding of the sums of lengths.
        if (current_ + 1 == actions_.size() || (t < 1 && into < length)) {
            // A leg without length gets 1 rather than a division by zero. The last leg is not left
            // here, so later calls still reach it and stop() ends it.
            leg.update(t >= 1 || length <= 0 ? 1.0f : float(std::clamp(into / length, 0.0, 1.0)));
            return;
        }
        leg.update(1);
        if (!stillRunning(started)) return;
        leaveCurrent();
        ++current_;
    }
}

RefPtr<Action> Sequence::clone() const {
    return create(clones(actions_));
}

// --- Spawn

RefPtr<Spawn> Spawn::create(std::initializer_list<RefPtr<FiniteTimeAction>> actions) {
    return makeRef<Spawn>(List(actions));
}

RefPtr<Spawn> Spawn::create(List actions) {
    return makeRef<Spawn>(std::move(actions));
}

Spawn::Spawn(List actions) : ActionInterval(0), actions_(withoutNulls(std::move(actions))) {
    for (const auto& a : actions_) duration_ = std::max(duration_, a->duration());
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // One flag per child; advance() skips those that have already ended and been stopped in this
    // run.
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_) a->startWithTarget(target);
}

void Spawn::stop() {
    for (auto& a : actions_) a->stop();
    ActionInterval::stop();
}

double Spawn::advance(double dt) {
    if (done_ || !target_) return dt;
    const unsigned started = run();
    elapsed_ += dt;
    // What is left over once the longest action has ended.
    double left = dt;
    bool all = true;
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (finished_[i]) continue;
        FiniteTimeAction& a = *actions_[i];
        double rest = a.advance(dt);
        if (!stillRunning(started)) return 0;
        if (!a.isDone()) {
            all = false;
            continue;
        }
        a.stop();
        finished_[i] = true;
        // The child that ends last has the least time to spare. With lengths of 1 s and 3 s, a
        // single step of 4 s leaves 3 and 1, so 1 s is handed on.
        left = std::min(left, rest);
    }
    if (!all) return 0;
    done_ = true;
    elapsed_ = duration_;
    return left;
}

void Spawn::update(float t) {
    if (!target_) return;
    const unsigned started = run();
    const double time = double(t) * duration_;
    for (auto& a : actions_) {
        const double length = a->duration();
        // With lengths of 1 s and 4 s, t = 0.5 is 2 s in: the short child's 2 is cut to 1, the
        // long one gets 0.5. At t = 1 the division is skipped so that rounding cannot keep a child
        // off its end.
        double local = length > 0 && t != 1 ? time / length : 1;
        // The longest action follows the curve as it is, overshoot included; shorter ones
        // stay at their end once they reach it.
        if (length < duration_) local = std::min(local, 1.0);
        a->update(float(local));
        if (!stillRunning(started)) return;
    }
}

RefPtr<Action> Spawn::clone() const {
    return create(clones(actions_));
}

// --- Repeat

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, std::uint32_t times) {
    return makeRef<Repeat>(std::move(action), times);
}

// The order of initialisation matters: the base reads the action's length before inner_ takes the
// pointer over, and times_ then looks at inner_, which is declared ahead of it. Without an action
// times_ is 0, which keeps the loops below from touching a null inner_.
Repeat::Repeat(RefPtr<FiniteTimeAction> action, std::uint32_t times)
    : ActionInterval(action ? float(double(action->duration()) * times) : 0),
      inner_(std::move(action)),
      times_(inner_ ? times : 0) {}

void Repeat::startWithTarget(Node* target) {
    if (inner_) inner_->stop();
    ActionInterval::startWithTarget(target);
    count_ = 0;
    if (times_ > 0) inner_->startWithTarget(target);
}

void Repeat::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

double Repeat::advance(double dt) {
    if (done_ || !target_) return dt;
    const unsigned started = run();
    elapsed_ += dt;
    // With an action of 0.5 s, a first step of 1.25 s finishes two runs and goes 0.25 s into the
    // third. After the last run the action is stopped and not started again.
    while (count_ < times_) {
        dt = inner_->advance(dt);
        if (!stillRunning(started) || !inner_->isDone()) return 0;
        inner_->stop();
        if (++count_ < times_) {
            inner_->startWithTarget(target_);
            // An action that takes no time runs once a step, so that a step always ends.
            if (inner_->duration() <= kTimeTolerance) return 0;
        }
    }
    done_ = true;
    elapsed_ = duration_;
    return dt;
}

void Repeat::update(float t) {
    // This also covers times_ = 0, for which times_ - 1 below would wrap round.
    if (!target_ || count_ >= times_) return;
    const unsigned started = run();
    // Which run t falls in, and how far into it; t = 1 is the end of the last run.
    const double at = std::clamp(double(t), 0.0, 1.0) * times_;
    // With 4 runs, t = 0.625 gives at = 2.5: run 2, halfway. At t = 1, at is 4 and the minimum
    // keeps the index at 3, so the last run gets 4 - 3 = 1, its end.
    const std::uint64_t runIndex = std::min<std::uint64_t>(std::uint64_t(at), times_ - 1);
    // Runs that t has jumped over are still ended and restarted one by one, so callbacks fire in
    // each and relative moves add up.
    while (count_ < runIndex) {
        inner_->update(1);
        if (!stillRunning(started)) return;
        inner_->stop();
        ++count_;
        inner_->startWithTarget(target_);
    }
    inner_->update(float(std::clamp(at - double(count_), 0.0, 1.0)));
}

RefPtr<Action> Repeat::clone() const {
    return create(inner_ ? cloneOf(*inner_) : nullptr, times_);
}

// --- RepeatForever

RefPtr<RepeatForever> RepeatForever::create(RefPtr<ActionInterval> action) {
    return makeRef<RepeatForever>(std::move(action));
}

void RepeatForever::startWithTarget(Node* target) {
    if (inner_) inner_->stop();
    Action::startWithTarget(target);
    ++runs_;
    if (inner_) inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    // Tells a step() still on the stack that its run is over.
    ++runs_;
    if (inner_) inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    if (!target_ || !inner_) return;
    const unsigned started = runs_;
    double left = dt;
    for (;;) {
        left = inner_->advance(left);
        // A stop followed by a new start inside a callback leaves target_ set, so only the changed
        // runs_ shows that this loop is out of date.
        if (!target_ || runs_ != started || !inner_->isDone()) return;
        inner_->stop();
        inner_->startWithTarget(target_);
        if (inner_->duration() <= ActionInterval::kTimeTolerance) return;
    }
}

RefPtr<Action> RepeatForever::clone() const {
    return create(inner_ ? cloneOf(*inner_) : nullptr);
}

}  // namespace engine
