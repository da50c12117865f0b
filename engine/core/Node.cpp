#include "engine/core/Node.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <numbers>

namespace engine {

Node::~Node() {
    for (auto& child : children_) child->parent_ = nullptr;
    // Actions held elsewhere must not keep pointing here.
    for (auto& a : actions_) a->stop();
}

bool Node::addChild(RefPtr<Node> child, int zOrder, int tag) {
    if (!child) {
        reportMisuse("a null child");
        return false;
    }
    if (child->parent_) {
        reportMisuse("a child that already has a parent");
        return false;
    }
    if (isAncestorOrSelf(child.get())) {
        reportMisuse("the node itself or one of its ancestors as a child");
        return false;
    }
    child->parent_ = this;
    child->zOrder_ = zOrder;
    if (tag != kInvalidTag) child->tag_ = tag;
    child->arrival_ = nextArrival_++;
    children_.push_back(child);
    reorderNeeded_ = true;
    if (running_) {
        child->onEnter();
        child->onEnterTransitionDidFinish();
    }
    return true;
}

bool Node::isAncestorOrSelf(const Node* node) const {
    for (const Node* n = this; n; n = n->parent_)
        if (n == node) return true;
    return false;
}

void Node::reportMisuse(const char* what) const {
    if (Log* log = misuseLog())
        log->printf("addChild refused %s", what);
    else
        std::fprintf(stderr, "addChild refused %s\n", what);
    assert(!"addChild refused: see the line above");
}

void Node::detach(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    // A child already on its way out (this call comes from its own exit hooks) is left to
    // the removal under way.
    if (it == children_.end() || child->leaving_) return;
    RefPtr<Node> keep = *it;  // stays alive through its exit hooks
    child->leaving_ = true;
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    child->leaving_ = false;
    child->parent_ = nullptr;
    // The hooks may have changed the list: find the child again.
    it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

void Node::removeChild(Node* child, bool cleanup) {
    if (child) detach(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) detach(child, cleanup);
}

void Node::removeAllChildren(bool cleanup) {
    // Last first, as a snapshot: exit hooks may remove children or add new ones, and a child
    // already leaving stays in the list until its own removal ends.
    auto snapshot = children_;
    for (auto c = snapshot.rbegin(); c != snapshot.rend(); ++c)
        if ((*c)->parent_ == this) detach(c->get(), cleanup);
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->detach(this, cleanup);
}

Node* Node::getChildByTag(int tag) const {
    for (const auto& child : children_)
        if (child->tag_ == tag) return child.get();
    return nullptr;
}

const std::vector<RefPtr<Node>>& Node::children() const {
    sortChildren();
    return children_;
}

void Node::sortChildren() const {
    if (!reorderNeeded_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const auto& a, const auto& b) {
        return a->zOrder_ != b->zOrder_ ? a->zOrder_ < b->zOrder_ : a->arrival_ < b->arrival_;
    });
    reorderNeeded_ = false;
}

void Node::reorderChild(Node* child, int zOrder) {
    if (!child || child->parent_ != this) return;
    child->zOrder_ = zOrder;
    child->arrival_ = nextArrival_++;
    reorderNeeded_ = true;
}

int Node::indexOfChild(const Node* child) const {
    sortChildren();
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) return int(i);
    return -1;
}

AffineTransform Node::nodeToParentTransform() const {
    // translate(position) * rotate(clockwise) * scale * translate(-anchor)
    float rad = rotation_ * std::numbers::pi_v<float> / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    if (rotation_ == 0) cs = 1, sn = 0;
    AffineTransform t;
    t.a = cs * scaleX_;
    t.b = -sn * scaleX_;
    t.c = sn * scaleY_;
    t.d = cs * scaleY_;
    Vec2 ap = anchorPointInPoints();
    t.tx = position_.x - (t.a * ap.x + t.c * ap.y);
    t.ty = position_.y - (t.b * ap.x + t.d * ap.y);
    return t;
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 world) const {
    return worldToNodeTransform().apply(world);
}

Vec2 Node::convertToNodeSpaceAR(Vec2 world) const {
    return convertToNodeSpace(world) - anchorPointInPoints();
}

Vec2 Node::convertToWorldSpace(Vec2 local) const {
    return nodeToWorldTransform().apply(local);
}

Rect Node::boundingBox() const {
    return nodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

void Node::onEnter() {
    running_ = true;
    auto snapshot = children();
    for (auto& child : snapshot)
        if (child->parent_ == this) child->onEnter();
}

void Node::onEnterTransitionDidFinish() {
    auto snapshot = children();
    for (auto& child : snapshot)
        if (child->parent_ == this) child->onEnterTransitionDidFinish();
}

void Node::onExitTransitionDidStart() {
    auto snapshot = children();
    for (auto& child : snapshot)
        if (child->parent_ == this && !child->leaving_) child->onExitTransitionDidStart();
}

void Node::onExit() {
    auto snapshot = children();
    for (auto& child : snapshot)
        if (child->parent_ == this && !child->leaving_) child->onExit();
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    unscheduleAll();
    auto snapshot = children_;
    for (auto& child : snapshot) child->cleanup();
}

Action* Node::runAction(RefPtr<Action> action) {
    if (!action) return nullptr;
    // An action runs on one node at a time, once: running it again restarts it rather
    // than stepping it twice a frame, and running it here takes it off its old node.
    if (Node* old = action->target(); old && old != this) old->stopAction(action.get());
    if (std::find(actions_.begin(), actions_.end(), action) == actions_.end())
        actions_.push_back(action);
    action->runInStep_ = actionStepInProgress();
    action->startWithTarget(this);
    return action.get();
}

void Node::stopAction(Action* action) {
    auto it = std::find(actions_.begin(), actions_.end(), action);
    if (it == actions_.end()) return;
    RefPtr<Action> keep = *it;
    actions_.erase(it);
    keep->stop();
}

void Node::stopAllActions() {
    auto stopped = std::move(actions_);
    actions_.clear();
    for (auto& a : stopped) a->stop();
}

Action* Node::getActionByTag(int tag) const {
    for (const auto& a : actions_)
        if (a->tag() == tag) return a.get();
    return nullptr;
}

std::size_t Node::numberOfRunningActions() const {
    return actions_.size();
}

void Node::stepActions(float dt) {
    if (actions_.empty()) return;
    // Callbacks may stop, add or remove actions, or remove this node: work on a snapshot
    // and skip what is gone. Actions added meanwhile make their first step next frame, and
    // so do those run from this frame's step on nodes stepped earlier.
    RefPtr<Node> keep(this);  // a callback may remove the node, which ends below
    const std::uint64_t step = actionStepInProgress();
    // The snapshot's storage is the node's own, kept from frame to frame; a step started
    // from inside this one (re-entered) takes a snapshot of its own.
    std::vector<RefPtr<Action>> local;
    bool reentered = steppingActions_;
    std::vector<RefPtr<Action>>& snapshot = reentered ? local : actionSnapshot_;
    snapshot.assign(actions_.begin(), actions_.end());
    steppingActions_ = true;
    struct Done {
        Node& node;
        std::vector<RefPtr<Action>>& snapshot;
        bool reentered;
        ~Done() {
            snapshot.clear();  // lets the actions go, keeps the storage
            if (!reentered) node.steppingActions_ = false;
        }
    } done{*this, snapshot, reentered};
    for (auto& a : snapshot) {
        if (step != 0 && a->runInStep_ == step) continue;
        if (std::find(actions_.begin(), actions_.end(), a) == actions_.end()) continue;
        a->step(dt);
        if (!a->isDone()) continue;
        auto it = std::find(actions_.begin(), actions_.end(), a);
        if (it == actions_.end()) continue;
        actions_.erase(it);
        a->stop();
    }
}

void Node::schedule(const std::string& key, std::function<void(float)> callback, float interval) {
    unschedule(key);
    timers_.push_back(
        {key, std::make_shared<const Callback>(std::move(callback)), interval, 0, false});
}

void Node::unschedule(const std::string& key) {
    for (auto& t : timers_)
        if (t.key == key) t.removed = true;
}

void Node::unscheduleAll() {
    for (auto& t : timers_) t.removed = true;
}

bool Node::isScheduled(const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const Timer& t) { return !t.removed && t.key == key; });
}

void Node::stepTimers(float dt) {
    // Timers added during this step first run next frame; removed ones are swept after.
    const std::size_t count = timers_.size();
    for (std::size_t i = 0; i < count && i < timers_.size(); ++i) {
        if (timers_[i].removed) continue;
        timers_[i].elapsed += dt;
        if (timers_[i].elapsed + 1e-6 < timers_[i].interval) continue;
        double fired = timers_[i].interval > 0 ? timers_[i].interval : timers_[i].elapsed;
        timers_[i].elapsed = timers_[i].interval > 0 ? timers_[i].elapsed - timers_[i].interval : 0;
        if (timers_[i].elapsed < 0) timers_[i].elapsed = 0;
        // Held while it runs: the timer may be replaced inside (a count, not a copy).
        std::shared_ptr<const Callback> callback = timers_[i].callback;
        (*callback)(float(fired));
    }
    std::erase_if(timers_, [](const Timer& t) { return t.removed; });
}

void Node::visit(Renderer& renderer, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    visitChildren(renderer, parentToWorld * nodeToParentTransform());
}

void Node::visitChildren(Renderer& renderer, const AffineTransform& world) {
    const auto& list = children();
    std::size_t i = 0;
    for (; i < list.size() && list[i]->zOrder_ < 0; ++i) list[i]->visit(renderer, world);
    draw(renderer, world);
    for (; i < list.size(); ++i) list[i]->visit(renderer, world);
}

void Node::draw(Renderer&, const AffineTransform&) {}

}  // namespace engine
