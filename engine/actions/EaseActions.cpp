/*
 * Bends the progress of an inner action through a curve. The wrapper alone keeps time; the inner
 * action is started, updated and stopped with it, but its own clock is never advanced. Subclasses
 * supply only the curve.
 */
#include "engine/actions/EaseActions.h"

#include "engine/actions/Easing.h"

namespace engine {

ActionEase::ActionEase(RefPtr<ActionInterval> inner)
    : ActionInterval(inner ? inner->duration() : 0), inner_(std::move(inner)) {}

void ActionEase::startWithTarget(Node* target) {
    // Ends any earlier run of the inner action before it gets a new target.
    if (inner_) inner_->stop();
    ActionInterval::startWithTarget(target);
    if (inner_) inner_->startWithTarget(target);
}

void ActionEase::stop() {
    if (inner_) inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // Eased values may lie outside 0 to 1 and are passed on unclamped.
    if (target_ && inner_) inner_->update(ease(t));
}

RefPtr<ActionInterval> ActionEase::innerClone() const {
    // A copy of its own, so that two clones never share one inner action's running state.
    return inner_ ? cloneOf(*inner_) : nullptr;
}

RefPtr<EaseExponentialInOut> EaseExponentialInOut::create(RefPtr<ActionInterval> inner) {
    return makeRef<EaseExponentialInOut>(std::move(inner));
}
float EaseExponentialInOut::ease(float t) const {
    return easing::exponentialInOut(t);
}

RefPtr<EaseBounceInOut> EaseBounceInOut::create(RefPtr<ActionInterval> inner) {
    return makeRef<EaseBounceInOut>(std::move(inner));
}
float EaseBounceInOut::ease(float t) const {
    return easing::bounceInOut(t);
}

RefPtr<EaseBounceOut> EaseBounceOut::create(RefPtr<ActionInterval> inner) {
    return makeRef<EaseBounceOut>(std::move(inner));
}
float EaseBounceOut::ease(float t) const {
    return easing::bounceOut(t);
}

RefPtr<EaseElasticInOut> EaseElasticInOut::create(RefPtr<ActionInterval> inner, float period) {
    return makeRef<EaseElasticInOut>(std::move(inner), period);
}
float EaseElasticInOut::ease(float t) const {
    return easing::elasticInOut(t, period_);
}

RefPtr<EaseInOut> EaseInOut::create(RefPtr<ActionInterval> inner, float rate) {
    return makeRef<EaseInOut>(std::move(inner), rate);
}
float EaseInOut::ease(float t) const {
    return easing::easeInOut(t, rate_);
}

}  // namespace engine
