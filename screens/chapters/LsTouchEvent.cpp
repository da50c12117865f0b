#include "screens/chapters/LsTouchEvent.h"

#include <algorithm>

namespace primer {

// The two log lines are kept as they are: the trace of every chapter map shows them.
LsTouchEvent::LsTouchEvent(engine::Node& owner, engine::Log& log) : owner_(owner), log_(log) {
    log_.printf("LsTouchEvent()");
}

LsTouchEvent::~LsTouchEvent() {
    registry_.clear();
    log_.printf("LsTouchEvent().~()");
}

void LsTouchEvent::addLsTouch(engine::RefPtr<LsTouch> target, int eventId) {
    if (!target) return;
    target->setEventId(eventId);
    registry_.push_back(std::move(target));
}

void LsTouchEvent::removeLsTouch(LsTouch* target) {
    auto it = std::find(registry_.begin(), registry_.end(), target);
    if (it != registry_.end()) registry_.erase(it);
}

bool LsTouchEvent::sendTouchMessage(const engine::Touch& touch, int type) {
    // The callback may change the registry (or the tree); route on a snapshot.
    auto targets = registry_;
    LsTouch* winner = nullptr;
    for (const auto& target : targets) {
        if (!target->selfCheck(touch)) continue;
        winner = winner ? getPriorityTouch(winner, target.get()) : target.get();
    }
    touchEventAction(winner, type);
    return true;
}

LsTouch* LsTouchEvent::getPriorityTouch(LsTouch* a, LsTouch* b) const {
    // Find where the two chains of parents meet (K) and the children of K on the way to
    // each target (ca, cb); those two children decide by z-order, then by drawing order.
    const engine::Node* owner = &owner_;
    const engine::Node* common = nullptr;
    const engine::Node* ca = a;
    const engine::Node* cb = nullptr;
    for (const engine::Node* pa = a->parent(); pa; ca = pa, pa = pa->parent()) {
        cb = b;
        for (const engine::Node* pb = b->parent(); pb; cb = pb, pb = pb->parent()) {
            if (pb == pa) {
                common = pa;
                break;
            }
            if (pb == owner) break;
        }
        if (common || pa == owner) break;
    }
    if (!cb) return a;
    if (ca->zOrder() != cb->zOrder()) return ca->zOrder() > cb->zOrder() ? a : b;
    // Trees that never meet break the registry's invariant; keep the earlier winner.
    if (!common) return a;
    return common->indexOfChild(ca) > common->indexOfChild(cb) ? a : b;
}

}  // namespace primer
