/*
 * Gives a touch target its picture and answers whether a touch lands on it. The picture is a child
 * found by its tag, so the hit test looks it up at each call, and a target without one is not hit.
 */
#include "screens/chapters/LsTouch.h"

#include "screens/chapters/LsTouchEvent.h"

namespace primer {

engine::RefPtr<LsTouch> LsTouch::create(engine::Log& log) {
    auto touch = engine::makeRef<LsTouch>(log);
    return touch->init() ? touch : nullptr;
}

// The two log lines are kept as they are: the trace of every chapter map shows them.
LsTouch::LsTouch(engine::Log& log) : log_(log) {
    log_.printf("LsTouch()");
}

LsTouch::~LsTouch() {
    log_.printf("LsTouch().~()");
}

void LsTouch::setDisplay(engine::RefPtr<engine::Sprite> sprite) {
    // The old sprite goes first because getDisplay() finds the picture by this tag, which two
    // children must not share.
    removeChildByTag(kDisplayTag, true);
    addChild(std::move(sprite), 0, kDisplayTag);
}

engine::Sprite* LsTouch::getDisplay() const {
    return dynamic_cast<engine::Sprite*>(getChildByTag(kDisplayTag));
}

bool LsTouch::containsTouchPoint(const engine::Touch& touch) const {
    const engine::Sprite* sprite = getDisplay();
    if (!sprite) return false;
    engine::Vec2 p = sprite->convertToNodeSpaceAR(touch.location);
    engine::Size s = sprite->textureSize();
    // The converted point is relative to the anchor point, so a 100 by 60 texture covers x from
    // -50 to 50 and y from -30 to 30.
    return engine::Rect(-s.width / 2, -s.height / 2, s.width, s.height).containsPoint(p);
}

bool LsTouch::selfCheck(const engine::Touch& touch) const {
    return containsTouchPoint(touch) && isRunning() && isVisible();
}

bool LsTouch::isParentAllVisible(const LsTouchEvent& registry) const {
    const engine::Node* owner = &registry.ownerNode();
    for (const engine::Node* p = parent(); p; p = p->parent()) {
        if (p == owner) return true;
        if (!p->isVisible()) return false;
    }
    return false;
}

}  // namespace primer
