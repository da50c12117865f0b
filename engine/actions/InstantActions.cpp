/*
 * Actions that do their work at one stroke. Stepped by time (advance) or by progress (update),
 * they end up in fire(), which lets execute() through once per start and only with a target.
 * Starting again clears done_, so one object can serve several runs of a repeat. The execute()
 * bodies use target_ unchecked because fire() has tested it.
 */
#include "engine/actions/InstantActions.h"

#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

namespace engine {

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    done_ = false;
}

double ActionInstant::advance(double dt) {
    fire();
    // None of the time is used up, so a Sequence hands the whole step on: of 0.25 s, the next leg
    // gets 0.25 s.
    return dt;
}

void ActionInstant::update(float) {
    fire();
}

void ActionInstant::fire() {
    if (done_ || !target_) return;
    done_ = true;  // before the work: a callback may stop or restart this action
    execute();
}

RefPtr<CallFunc> CallFunc::create(std::function<void()> function) {
    return makeRef<CallFunc>(std::move(function));
}

RefPtr<Action> CallFunc::clone() const {
    return create(function_);
}

void CallFunc::execute() {
    // A copy: the callback may stop the action that owns this one and release it.
    auto function = function_;
    if (function) function();
}

RefPtr<Show> Show::create() {
    return makeRef<Show>();
}
void Show::execute() {
    target_->setVisible(true);
}

RefPtr<Hide> Hide::create() {
    return makeRef<Hide>();
}
void Hide::execute() {
    target_->setVisible(false);
}

RefPtr<FlipX> FlipX::create(bool flip) {
    return makeRef<FlipX>(flip);
}
void FlipX::execute() {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlipX(flip_);
}

RefPtr<FlipY> FlipY::create(bool flip) {
    return makeRef<FlipY>(flip);
}
void FlipY::execute() {
    if (auto* sprite = dynamic_cast<Sprite*>(target_)) sprite->setFlipY(flip_);
}

RefPtr<Place> Place::create(Vec2 position) {
    return makeRef<Place>(position);
}
void Place::execute() {
    target_->setPosition(position_);
}

}  // namespace engine
