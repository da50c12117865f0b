#pragma once

#include "engine/core/Layer.h"

namespace engine {

class Engine;
class ScrollView;

// Told of every change of a scroll view's offset.
class ScrollViewDelegate {
  public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrolled(ScrollView&) {}
};

// A window onto a larger container. The scroll view's own content size is the window
// (`viewSize`), lower-left corner at its position; what lies outside it is clipped when
// drawn. The container is its child, anchored at its lower-left corner; the content offset
// is the container's position, so (0, 0) shows the container's lower-left corner at the
// window's, and negative offsets show parts further right or up. What can be scrolled is
// the container's content size times its scale: size the content with
// container()->setContentSize(), not the scroll view's own setContentSize (the window).
//
// With bouncing on (the default) an offset is taken as given; with it off, offsets are
// kept in the range that keeps the content over the window, and content smaller than the
// window rests against its left and top edges.
//
// Every change of the offset, whether set by code, by a finger, by a slide or by the
// spring-back after a drag, passes one place: it moves the container, then calls
// scrolled() (for subclasses) and then the delegate. Both may set the offset again from
// there; that nested change notifies in its turn. Move the container only through the
// offset setters, never with its own setPosition or an action on it.
//
// Its own touch handling (on by default) takes single touches that begin inside the window
// at priority 0 without swallowing them, and drags the container along with the finger in
// the scroll direction; with bouncing on, a container dragged past its ends slides back on
// release (also when a touch only stopped a slide partway). The finger has dragged once it
// has travelled more than kDragSlop from where it went down; hasDragged() says so until the
// next touch begins. A touch that never dragged leaves an offset set by code where it is.
// Screens that drive the offset themselves switch the touch handling off.
//
// The mouse wheel over the window scrolls it as a drag would, kWheelStep pixels a notch in
// the scroll direction (a horizontal view takes the wheel's x, or else its y), but never
// past the ends, bouncing or not: nothing lifts afterwards to spring it back. It follows
// the touch handling: off, the wheel passes on to whoever is behind.
class ScrollView : public Layer {
  public:
    enum class Direction { Horizontal, Vertical, Both };
    // setContentOffset(offset, true) slides over this many seconds.
    static constexpr float kAnimationDuration = 0.15f;
    // Travel, in screen pixels, past which a touch is a drag.
    static constexpr float kDragSlop = 5;
    // Screen pixels the content moves for one notch of the mouse wheel.
    static constexpr float kWheelStep = 40;

    static RefPtr<ScrollView> create(Engine& engine, Size viewSize,
                                     RefPtr<Node> container = nullptr);
    ScrollView(Engine& engine, Size viewSize, RefPtr<Node> container);

    [[nodiscard]] bool init() override;

    Node* container() const { return container_.get(); }
    // The window: the scroll view's own content size.
    Size viewSize() const { return contentSize(); }
    void setViewSize(Size size) { setContentSize(size); }

    void setDirection(Direction d) { direction_ = d; }
    Direction direction() const { return direction_; }
    void setBounceable(bool b) { bounceable_ = b; }
    bool isBounceable() const { return bounceable_; }
    // Not owned; it must outlive the view or be taken away first (null for none).
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* delegate() const { return delegate_; }

    Vec2 contentOffset() const { return container_->position(); }
    // Sets the offset now, or slides to it in kAnimationDuration; stops a running slide.
    void setContentOffset(Vec2 offset, bool animated = false);
    // Slides the container to the offset in `seconds` (at once for 0 or less); a slide
    // already running stops where it is first.
    void setContentOffsetInDuration(Vec2 offset, float seconds);
    // A slide (by code or the spring-back) is under way.
    bool isSliding() const { return slide_ && slide_->target() == this; }
    // The range of offsets that keeps the content over the window.
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;
    // A finger holds the content.
    bool isDragging() const { return dragging_; }
    // The last touch (or the one in progress) went beyond kDragSlop.
    bool hasDragged() const { return dragged_; }

    bool touchBegan(Touch& touch) override;
    void touchMoved(Touch& touch) override;
    void touchEnded(Touch& touch) override;
    void touchCancelled(Touch& touch) override;
    bool wheelTurned(Vec2 location, Vec2 notches) override;
    void onExit() override;

  protected:
    // After every change of the offset, before the delegate hears of it.
    virtual void scrolled() {}
    // The finger went beyond kDragSlop (once per touch).
    virtual void dragStarted() {}
    void visitChildren(Renderer& renderer, const AffineTransform& world) override;

  private:
    class Slide;

    Vec2 clamped(Vec2 offset) const;
    // Running, shown, and `location` (GL) inside the window.
    bool showsPoint(Vec2 location) const;
    void stopSliding();
    void endDrag();
    void noteTravel(const Touch& touch);
    // The one place where the container moves.
    void moveContainer(Vec2 offset);

    RefPtr<Node> container_;
    Size initialViewSize_;
    Direction direction_ = Direction::Both;
    bool bounceable_ = true;
    ScrollViewDelegate* delegate_ = nullptr;
    RefPtr<Action> slide_;
    bool dragging_ = false;
    bool dragged_ = false;
    bool interruptedSlide_ = false;
    int dragTouch_ = 0;
    Vec2 dragStart_;   // the finger, in this node's space
    Vec2 dragOffset_;  // the offset when the drag began
};

}  // namespace engine
