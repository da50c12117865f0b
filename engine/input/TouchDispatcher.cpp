/*
 * Keeps two sorted lists of touch delegates and carries each event through them. dispatch() offers
 * every touch to the targeted delegates first, then hands what remains to the standard ones as one
 * batch. A claim made on began is stored by touch id in the delegate's entry, and the later phases
 * go only to delegates holding that id. Since a callback may change the lists, entries are looked
 * up afresh rather than kept across calls.
 */
#include "engine/input/TouchDispatcher.h"

#include <algorithm>

namespace engine {

void TouchDispatcher::addTargeted(TargetedTouchDelegate* delegate, RefPtr<Ref> owner, int priority,
                                  bool swallows) {
    if (isRegistered(delegate)) return;
    targeted_.push_back({delegate, std::move(owner), priority, swallows, nextOrder_++, {}});
    // Priorities 0, -1, 0 registered in that order are served as -1, then the first 0, then the
    // second.
    std::stable_sort(targeted_.begin(), targeted_.end(), [](const auto& a, const auto& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
}

void TouchDispatcher::addStandard(StandardTouchDelegate* delegate, RefPtr<Ref> owner,
                                  int priority) {
    if (isRegistered(delegate)) return;
    standard_.push_back({delegate, std::move(owner), priority, nextOrder_++});
    std::stable_sort(standard_.begin(), standard_.end(), [](const auto& a, const auto& b) {
        return a.priority != b.priority ? a.priority < b.priority : a.order < b.order;
    });
}

void TouchDispatcher::remove(const void* delegate) {
    std::erase_if(targeted_, [&](const Targeted& t) { return t.delegate == delegate; });
    std::erase_if(standard_, [&](const Standard& s) { return s.delegate == delegate; });
}

bool TouchDispatcher::isRegistered(const void* delegate) const {
    return std::any_of(targeted_.begin(), targeted_.end(),
                       [&](const Targeted& t) { return t.delegate == delegate; }) ||
           std::any_of(standard_.begin(), standard_.end(),
                       [&](const Standard& s) { return s.delegate == delegate; });
}

// The pointer is good only until targeted_ next changes: adding, sorting or removing can move the
// entries.
TouchDispatcher::Targeted* TouchDispatcher::findTargeted(const TargetedTouchDelegate* d) {
    for (auto& t : targeted_)
        if (t.delegate == d) return &t;
    return nullptr;
}

void TouchDispatcher::dispatch(Phase phase, const std::vector<Touch*>& touches) {
    // Touches not yet swallowed. If a swallowing delegate claims touch 1 of {1, 2}, later
    // delegates are offered only 2.
    std::vector<Touch*> left = touches;
    // Snapshots keep the owners alive and the order fixed while delegates run.
    std::vector<std::pair<TargetedTouchDelegate*, RefPtr<Ref>>> targeted;
    for (auto& t : targeted_) targeted.emplace_back(t.delegate, t.owner);
    for (auto& [delegate, owner] : targeted) {
        for (Touch* touch : touches) {
            if (std::find(left.begin(), left.end(), touch) == left.end()) continue;
            Targeted* entry = findTargeted(delegate);
            // The delegate was removed during this event, perhaps by its own callback for an
            // earlier touch, so its remaining touches are skipped too.
            if (!entry) break;
            bool claimed = false;
            if (phase == Phase::Began) {
                claimed = delegate->touchBegan(*touch);
                // touchBegan may have added or removed delegates, so the old pointer can dangle. A
                // delegate that removed itself has no entry now: its claim is not stored and the
                // touch goes on to the others.
                entry = findTargeted(delegate);
                if (claimed && entry) entry->claimed.push_back(touch->id);
            } else {
                auto it = std::find(entry->claimed.begin(), entry->claimed.end(), touch->id);
                if (it == entry->claimed.end()) continue;
                claimed = true;
                // An ended or cancelled touch gives up its claim before the callback runs, while
                // `it` is still valid; a moved one keeps it.
                if (phase != Phase::Moved) entry->claimed.erase(it);
                // Read before the callback, after which `entry` may no longer be valid.
                bool swallows = entry->swallows;
                if (phase == Phase::Moved) delegate->touchMoved(*touch);
                if (phase == Phase::Ended) delegate->touchEnded(*touch);
                if (phase == Phase::Cancelled) delegate->touchCancelled(*touch);
                if (swallows) std::erase(left, touch);
                continue;
            }
            if (claimed && entry && entry->swallows) std::erase(left, touch);
        }
    }
    if (left.empty()) return;
    std::vector<std::pair<StandardTouchDelegate*, RefPtr<Ref>>> standard;
    for (auto& s : standard_) standard.emplace_back(s.delegate, s.owner);
    for (auto& [delegate, owner] : standard) {
        if (!isRegistered(delegate)) continue;
        switch (phase) {
            case Phase::Began:
                delegate->touchesBegan(left);
                break;
            case Phase::Moved:
                delegate->touchesMoved(left);
                break;
            case Phase::Ended:
                delegate->touchesEnded(left);
                break;
            case Phase::Cancelled:
                delegate->touchesCancelled(left);
                break;
        }
    }
}

}  // namespace engine
