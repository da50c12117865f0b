#pragma once

#include <cstdint>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace engine {

class Node;

// Something that changes a node over time. A node owns the actions it runs; the
// director steps them once a frame while the node is in the running scene.
class Action : public Ref {
  public:
    static constexpr int kInvalidTag = -1;

    // Called once when the action is run on `target` (or restarted by a composite action).
    virtual void startWithTarget(Node* target) { target_ = target; }
    // Advances the action by dt seconds.
    virtual void step(float dt) = 0;
    virtual bool isDone() const = 0;
    // Called when the action ends or is stopped; the target is no longer touched after it.
    virtual void stop() { target_ = nullptr; }
    // A fresh, unstarted copy (composite actions need one per repetition or target).
    virtual RefPtr<Action> clone() const = 0;

    Node* target() const { return target_; }
    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    friend class Node;
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;

  private:
    // The frame's action step this action was run from inside (0: run outside one).
    std::uint64_t runInStep_ = 0;
};

}  // namespace engine
