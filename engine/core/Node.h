#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Action.h"
#include "engine/base/Geometry.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/services/Renderer.h"

namespace engine {

// A node of the scene graph: a transform, children in drawing order, actions and timers.
//
// Transform: anchor (normalised), position in the parent's space, scale x and y, rotation
// in degrees clockwise. Children draw in z-order, and at equal z in the order of adding;
// children with negative z draw before their parent.
//
// Lifecycle hooks, in the order a node sees them: onEnter (joins the running scene),
// onEnterTransitionDidFinish, onExitTransitionDidStart, onExit (leaves it), then the
// destructor once the last reference goes. cleanup() stops every action and timer of the
// node and of its descendants; removal "with cleanup" calls it.
//
// Re-entrancy: a child being removed runs its exit hooks while it still points at its
// parent. From those hooks it may remove itself again (nothing more happens: the removal
// under way finishes), remove siblings, or remove all of the parent's children.
//
// Misuse: adding a null node, a node that already has a parent, the node itself or one of
// its ancestors is refused with a line in the log (and an assertion in debug builds); the
// tree stays as it was.
class Node : public Ref {
  public:
    static constexpr int kInvalidTag = -1;
    static RefPtr<Node> create() { return makeRef<Node>(); }

    Node() = default;
    ~Node() override;

    // Tree. addChild is false when it refused the child.
    bool addChild(RefPtr<Node> child, int zOrder = 0, int tag = kInvalidTag);
    void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getChildByTag(int tag) const;
    // Children in drawing order.
    const std::vector<RefPtr<Node>>& children() const;
    Node* parent() const { return parent_; }
    void reorderChild(Node* child, int zOrder);
    // Position of the child in the parent's list of children in drawing order, or -1.
    int indexOfChild(const Node* child) const;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    int zOrder() const { return zOrder_; }

    // Geometry.
    Vec2 position() const { return position_; }
    void setPosition(Vec2 p) { position_ = p; }
    void setPosition(float x, float y) { position_ = {x, y}; }
    Vec2 anchorPoint() const { return anchor_; }
    void setAnchorPoint(Vec2 a) { anchor_ = a; }
    Vec2 anchorPointInPoints() const {
        return {anchor_.x * contentSize_.width, anchor_.y * contentSize_.height};
    }
    Size contentSize() const { return contentSize_; }
    virtual void setContentSize(Size s) { contentSize_ = s; }
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy) { scaleX_ = sx, scaleY_ = sy; }
    void setScaleX(float s) { scaleX_ = s; }
    void setScaleY(float s) { scaleY_ = s; }
    float rotation() const { return rotation_; }
    void setRotation(float degrees) { rotation_ = degrees; }
    bool isVisible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    std::uint8_t opacity() const { return opacity_; }
    virtual void setOpacity(std::uint8_t o) { opacity_ = o; }

    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverse(); }
    Vec2 convertToNodeSpace(Vec2 world) const;
    // Node space measured from the anchor point.
    Vec2 convertToNodeSpaceAR(Vec2 world) const;
    Vec2 convertToWorldSpace(Vec2 local) const;
    // Axis-aligned box, in the parent's space, around the transformed content.
    Rect boundingBox() const;

    // Lifecycle.
    bool isRunning() const { return running_; }
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    void cleanup();

    // Actions. An action run on a node that is not running waits until it enters. One run
    // from inside the frame's action step (a callback of another action, on any node) first
    // advances in the next frame, whichever node steps first; one run outside it (a touch,
    // a timer, before the first frame) advances the next time its node's actions step.
    Action* runAction(RefPtr<Action> action);
    void stopAction(Action* action);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    std::size_t numberOfRunningActions() const;
    // Steps this node's actions by dt (the director calls it). May be re-entered from an
    // action's callback: the inner step steps the other actions, the outer one goes on.
    // A steady step allocates nothing.
    void stepActions(float dt);
    // The number of the frame's action step under way in this node's tree, or 0: the root
    // scene knows it.
    virtual std::uint64_t actionStepInProgress() const {
        return parent_ ? parent_->actionStepInProgress() : 0;
    }

    // Timers: `callback` runs every `interval` seconds (every frame for 0) while the node
    // runs. A key names the timer; scheduling a key again replaces the timer. Safe to
    // unschedule and schedule again from inside the timer's own callback.
    void schedule(const std::string& key, std::function<void(float)> callback, float interval);
    void unschedule(const std::string& key);
    void unscheduleAll();
    bool isScheduled(const std::string& key) const;
    void stepTimers(float dt);

    // Drawing.
    void visit(Renderer& renderer, const AffineTransform& parentToWorld);
    virtual void draw(Renderer& renderer, const AffineTransform& world);

    // Name of what the node shows, for probes and traces (sprites: their image).
    virtual std::string describe() const { return {}; }

  protected:
    // Where misuse of this node is reported: the nearest one up the tree that knows a log
    // (layers and controls do), or none.
    virtual Log* misuseLog() const { return parent_ ? parent_->misuseLog() : nullptr; }

    // Subclasses that clip or decorate their children override visit's middle part.
    virtual void visitChildren(Renderer& renderer, const AffineTransform& world);

  private:
    void sortChildren() const;
    void detach(Node* child, bool cleanup);
    bool isAncestorOrSelf(const Node* node) const;
    void reportMisuse(const char* what) const;

    using Callback = std::function<void(float)>;
    struct Timer {
        std::string key;
        std::shared_ptr<const Callback> callback;
        double interval = 0;
        double elapsed = 0;
        bool removed = false;
    };

    Node* parent_ = nullptr;
    mutable std::vector<RefPtr<Node>> children_;
    mutable bool reorderNeeded_ = false;
    int tag_ = kInvalidTag;
    int zOrder_ = 0;
    unsigned arrival_ = 0;
    unsigned nextArrival_ = 0;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    bool running_ = false;
    bool leaving_ = false;  // its removal from its parent is under way

    std::vector<RefPtr<Action>> actions_;
    std::vector<RefPtr<Action>> actionSnapshot_;  // stepActions' working copy
    bool steppingActions_ = false;
    std::vector<Timer> timers_;
};

}  // namespace engine
