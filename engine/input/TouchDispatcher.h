#pragma once

#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/input/Touch.h"

namespace engine {

// Receives touches one at a time; claims a touch by returning true from touchBegan and
// then sees its moves and its end.
class TargetedTouchDelegate {
  public:
    virtual ~TargetedTouchDelegate() = default;
    virtual bool touchBegan(Touch& touch) = 0;
    virtual void touchMoved(Touch&) {}
    virtual void touchEnded(Touch&) {}
    virtual void touchCancelled(Touch&) {}
};

// Receives all the touches of an event that no targeted delegate swallowed.
class StandardTouchDelegate {
  public:
    virtual ~StandardTouchDelegate() = default;
    virtual void touchesBegan(const std::vector<Touch*>&) {}
    virtual void touchesMoved(const std::vector<Touch*>&) {}
    virtual void touchesEnded(const std::vector<Touch*>&) {}
    virtual void touchesCancelled(const std::vector<Touch*>&) {}
};

// Delivery order: targeted delegates by ascending priority (a lower number first; equal
// priorities in order of registration), each claiming touches on began and, if it
// swallows, keeping claimed touches from everyone after it; then standard delegates (same
// ordering) with the touches that are left. A delegate added during delivery takes part
// from the next event; one removed during delivery is not called again.
class TouchDispatcher {
  public:
    enum class Phase { Began, Moved, Ended, Cancelled };

    void addTargeted(TargetedTouchDelegate* delegate, RefPtr<Ref> owner, int priority,
                     bool swallows);
    void addStandard(StandardTouchDelegate* delegate, RefPtr<Ref> owner, int priority);
    void remove(const void* delegate);
    bool isRegistered(const void* delegate) const;
    std::size_t delegateCount() const { return targeted_.size() + standard_.size(); }

    void dispatch(Phase phase, const std::vector<Touch*>& touches);

  private:
    struct Targeted {
        TargetedTouchDelegate* delegate;
        RefPtr<Ref> owner;
        int priority;
        bool swallows;
        unsigned order;
        std::vector<int> claimed;  // touch ids
    };
    struct Standard {
        StandardTouchDelegate* delegate;
        RefPtr<Ref> owner;
        int priority;
        unsigned order;
    };
    Targeted* findTargeted(const TargetedTouchDelegate* d);

    std::vector<Targeted> targeted_;
    std::vector<Standard> standard_;
    unsigned nextOrder_ = 0;
};

}  // namespace engine
