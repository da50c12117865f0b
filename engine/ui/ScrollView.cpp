#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Moves the offset of the scroll view it runs on through the notifying setter, so that
// each step of a slide is seen like any other scroll.
class ScrollView::Slide : public ActionInterval {
  public:
    Slide(float duration, Vec2 end) : ActionInterval(duration), end_(end) {}
    void startWithTarget(Node* target) override {
        ActionInterval::startWithTarget(target);
        start_ = static_cast<ScrollView*>(target)->contentOffset();
    }
    void update(float t) override {
        // std::lerp gives the end exactly at t = 1.
        if (target_)
            static_cast<ScrollView*>(target_)->moveContainer(
                {std::lerp(start_.x, end_.x, t), std::lerp(start_.y, end_.y, t)});
    }
    RefPtr<Action> clone() const override { return makeRef<Slide>(duration_, end_); }

  private:
    Vec2 start_, end_;
};

RefPtr<ScrollView> ScrollView::create(Engine& engine, Size viewSize, RefPtr<Node> container) {
    auto view = makeRef<ScrollView>(engine, viewSize, std::move(container));
    return view->init() ? view : nullptr;
}

ScrollView::ScrollView(Engine& engine, Size viewSize, RefPtr<Node> container)
    : Layer(engine),
      container_(container ? std::move(container) : Node::create()),
      initialViewSize_(viewSize) {}

bool ScrollView::init() {
    if (!Layer::init()) return false;
    setContentSize(initialViewSize_);
    container_->setAnchorPoint({0, 0});
    container_->setPosition(0, 0);
    addChild(container_);
    setTouchMode(TouchMode::OneByOne);
    setTouchPriority(0);
    setSwallowsTouches(false);
    setTouchEnabled(true);
    setWheelEnabled(true);
    return true;
}

Vec2 ScrollView::minContainerOffset() const {
    Size c = container_->contentSize();
    float x = viewSize().width - c.width * container_->scaleX();
    float y = viewSize().height - c.height * container_->scaleY();
    // Narrow content stays at the left edge, short content at the top edge.
    return {std::min(x, 0.0f), y};
}

Vec2 ScrollView::maxContainerOffset() const {
    return {0, std::max(minContainerOffset().y, 0.0f)};
}

Vec2 ScrollView::clamped(Vec2 offset) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

void ScrollView::moveContainer(Vec2 offset) {
    container_->setPosition(offset);
    // The delegate may replace the scene or scroll again; keep this view alive meanwhile.
    RefPtr<ScrollView> keep(this);
    scrolled();
    if (delegate_) delegate_->scrolled(*this);
}

void ScrollView::stopSliding() {
    if (!slide_) return;
    RefPtr<Action> slide = std::move(slide_);
    stopAction(slide.get());
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    stopSliding();
    moveContainer(bounceable_ ? offset : clamped(offset));
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    if (seconds <= 0) {
        setContentOffset(offset);
        return;
    }
    stopSliding();
    slide_ = makeRef<Slide>(seconds, bounceable_ ? offset : clamped(offset));
    runAction(slide_);
}

bool ScrollView::showsPoint(Vec2 location) const {
    if (!isRunning()) return false;
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return Rect(0, 0, viewSize().width, viewSize().height)
        .containsPoint(convertToNodeSpace(location));
}

bool ScrollView::wheelTurned(Vec2 location, Vec2 notches) {
    if (!isTouchEnabled() || dragging_ || !showsPoint(location)) return false;
    // The wheel turned away from the user shows what lies above: the content goes down.
    Vec2 move{-notches.x * kWheelStep, -notches.y * kWheelStep};
    if (direction_ == Direction::Horizontal)
        move = {notches.x != 0 ? move.x : notches.y * kWheelStep, 0};
    if (direction_ == Direction::Vertical) move.x = 0;
    // In this node's space, as a finger's travel is.
    Vec2 origin = convertToNodeSpace({0, 0}), step = convertToNodeSpace(move) - origin;
    stopSliding();
    moveContainer(clamped(contentOffset() + step));
    return true;
}

bool ScrollView::touchBegan(Touch& touch) {
    if (dragging_ || !showsPoint(touch.location)) return false;
    Vec2 p = convertToNodeSpace(touch.location);
    interruptedSlide_ = isSliding();
    stopSliding();
    dragging_ = true;
    dragged_ = false;
    dragTouch_ = touch.id;
    dragStart_ = p;
    dragOffset_ = contentOffset();
    return true;
}

void ScrollView::noteTravel(const Touch& touch) {
    Vec2 travel = touch.location - touch.startLocation;
    if (dragged_ || std::hypot(travel.x, travel.y) <= kDragSlop) return;
    dragged_ = true;
    dragStarted();
}

void ScrollView::touchMoved(Touch& touch) {
    if (!dragging_ || touch.id != dragTouch_) return;
    noteTravel(touch);
    if (!dragging_) return;  // the hook ended the touch
    Vec2 delta = convertToNodeSpace(touch.location) - dragStart_;
    if (direction_ == Direction::Horizontal) delta.y = 0;
    if (direction_ == Direction::Vertical) delta.x = 0;
    setContentOffset(dragOffset_ + delta);
}

void ScrollView::touchEnded(Touch& touch) {
    if (!dragging_ || touch.id != dragTouch_) return;
    // A finger may lift far from where it went down without a move in between.
    noteTravel(touch);
    endDrag();
}

void ScrollView::touchCancelled(Touch& touch) {
    if (dragging_ && touch.id == dragTouch_) endDrag();
}

void ScrollView::onExit() {
    // The dispatcher forgets a touch in progress when the view leaves; so does the view.
    dragging_ = false;
    Layer::onExit();
}

void ScrollView::endDrag() {
    dragging_ = false;
    if (!dragged_ && !interruptedSlide_) return;
    Vec2 inside = clamped(contentOffset());
    if (!(inside == contentOffset())) setContentOffsetInDuration(inside, kAnimationDuration);
}

void ScrollView::visitChildren(Renderer& renderer, const AffineTransform& world) {
    renderer.pushClip(world.applyToRect({0, 0, viewSize().width, viewSize().height}));
    Node::visitChildren(renderer, world);
    renderer.popClip();
}

}  // namespace engine
