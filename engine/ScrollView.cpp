/*
 * Shows a container node through a clipped window and moves it by dragging or by a timed slide.
 * Offsets are simply the container's position, and the allowed range is worked out afresh from the
 * view size and the scaled content size. A touch that begins inside takes over from a running
 * slide, moves set the position directly, and the end of the drag slides the container back if it
 * lies out of range.
 */
#include "engine/ScrollView.h"

#include <algorithm>

#include "engine/Actions.h"

namespace engine {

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
    return true;
}

Vec2 ScrollView::minContainerOffset() const {
    Size c = container_->contentSize();
    // A view 300 wide over content 500 wide at scale 1 gives -200, the offset that shows the right
    // edge.
    float x = viewSize().width - c.width * container_->scaleX();
    float y = viewSize().height - c.height * container_->scaleY();
    // Narrow content stays at the left edge, short content at the top edge.
    return {std::min(x, 0.0f), y};
}

Vec2 ScrollView::maxContainerOffset() const {
    // Never below the minimum, which std::clamp requires. Content 100 high in a view of 300 has
    // 200 as both limits, so it cannot settle anywhere else.
    return {0, std::max(minContainerOffset().y, 0.0f)};
}

Vec2 ScrollView::clamped(Vec2 offset) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return {std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
}

void ScrollView::stopSliding() {
    if (!slide_) return;
    container_->stopAction(slide_.get());
    slide_.reset();
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    // A slide still running would go on moving the container away from the new offset.
    stopSliding();
    container_->setPosition(bounceable_ ? offset : clamped(offset));
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float seconds) {
    if (seconds <= 0) {
        setContentOffset(offset);
        return;
    }
    stopSliding();
    // Kept in slide_ so that a later touch or offset change can stop exactly this action.
    slide_ = MoveTo::create(seconds, bounceable_ ? offset : clamped(offset));
    container_->runAction(slide_);
}

bool ScrollView::touchBegan(Touch& touch) {
    // One finger drags at a time; a second touch is refused until the first ends.
    if (dragging_ || !isRunning()) return false;
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    Vec2 p = convertToNodeSpace(touch.location);
    if (!Rect(0, 0, viewSize().width, viewSize().height).containsPoint(p)) return false;
    stopSliding();
    dragging_ = true;
    dragTouch_ = touch.id;
    dragStart_ = p;
    dragOffset_ = contentOffset();
    return true;
}

void ScrollView::touchMoved(Touch& touch) {
    if (!dragging_ || touch.id != dragTouch_) return;
    // Measured from the start of the drag rather than from the last move, so a move that was
    // clamped or skipped leaves no lasting error.
    Vec2 delta = convertToNodeSpace(touch.location) - dragStart_;
    if (direction_ == Direction::Horizontal) delta.y = 0;
    if (direction_ == Direction::Vertical) delta.x = 0;
    setContentOffset(dragOffset_ + delta);
}

void ScrollView::touchEnded(Touch& touch) {
    if (dragging_ && touch.id == dragTouch_) endDrag();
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
    Vec2 inside = clamped(contentOffset());
    // Out of range only happens when bouncing let the drag go past a limit, or when the content or
    // view size changed meanwhile.
    if (!(inside == contentOffset())) setContentOffsetInDuration(inside, kAnimationDuration);
}

void ScrollView::visitChildren(Renderer& renderer, const AffineTransform& world) {
    renderer.pushClip(world.applyToRect({0, 0, viewSize().width, viewSize().height}));
    Node::visitChildren(renderer, world);
    renderer.popClip();
}

}  // namespace engine
