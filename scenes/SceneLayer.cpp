/*
 * Carries the set-up, placement, motion and tap handling that the scenes build on. init reads the
 * scale factors into design_, which every placement here uses, so a scene calls it before making
 * sprites. A touch is converted to layer space and passed to tapAt, which searches the table that
 * enableTaps stored. Scenes make their sprites move with swing and frameAnimation, or with runThen
 * where a callback must follow.
 */
#include "scenes/SceneLayer.h"

#include "app/design/Backdrop.h"
#include "app/design/HitTest.h"

namespace primer {

using engine::Vec2;

bool SceneLayer::init() {
    if (!engine::Layer::init()) return false;
    // Must come before the backdrop, which is built from these factors.
    design_ = DesignSpace::fromSettings(engine().settings());
    addChild(Backdrop::create(engine(), design_), 0);
    return true;
}

void SceneLayer::touchesBegan(const std::vector<engine::Touch*>& touches) {
    // An empty set or a null first touch is ignored; further touches of the set are not looked at.
    if (touches.empty() || !touches.front()) return;
    tapAt(convertToNodeSpace(touches.front()->location));
}

bool SceneLayer::tapAt(Vec2 point) {
    engine::RefPtr<engine::Node> keep(this);  // a reaction may remove this layer
    for (const TapTarget& target : targets_) {
        engine::Node* child = getChildByTag(target.tag);
        // The child is passed on unchecked and may be null when no child has the tag. hitTest must
        // answer false for that, because a hit is dereferenced below.
        if (!hitTest(child, point)) continue;
        // Holds the child through the reaction, which may remove it from the layer.
        engine::RefPtr<engine::Node> hit(child);
        // A reaction that calls enableTaps would otherwise destroy the function while it is still
        // running.
        auto reaction = target.reaction;  // the table lives in the layer
        reaction(*hit);
        // Leaving at once also matters for the loop: the reaction may have replaced the table
        // being iterated.
        return true;
    }
    return false;
}

void SceneLayer::addSpriteObject(const std::string& file, Vec2 designPoint) {
    addSprite(file, Placement::Corner, designPoint);
}

engine::RefPtr<engine::Sprite> SceneLayer::makeSprite(const std::string& file, Placement placement,
                                                      Vec2 designPoint) const {
    auto sprite = engine::Sprite::create(engine(), file);
    place(*sprite, placement, designPoint);
    return sprite;
}

engine::Sprite* SceneLayer::addSprite(const std::string& file, Placement placement,
                                      Vec2 designPoint, int tag, int z) {
    auto sprite = makeSprite(file, placement, designPoint);
    addChild(sprite, z, tag);
    return sprite.get();
}

void SceneLayer::place(engine::Node& node, Placement placement, Vec2 designPoint) const {
    switch (placement) {
        case Placement::Corner:
            design_.placeCorner(node, designPoint);
            break;
        case Placement::Centre:
            design_.placeCentre(node, designPoint);
            break;
        case Placement::TopCentre:
            design_.placeTopCentre(node, designPoint);
            break;
        case Placement::BottomCentre:
            design_.placeBottomCentre(node, designPoint);
            break;
    }
}

float SceneLayer::randomBelow(std::uint32_t n) {
    // An empty range gives its start, and still takes a value so the draws stay in step.
    std::uint32_t r = engine().random().next();
    // The result is a whole number from 0 to n - 1: r = 1234 with n = 500 gives 234.
    return n == 0 ? 0 : float(r % n);
}

engine::RefPtr<engine::Action> SceneLayer::swing(float degrees, float legSeconds, SwingEase ease) {
    auto leg = [&](float angle) -> engine::RefPtr<engine::FiniteTimeAction> {
        engine::RefPtr<engine::ActionInterval> rotate = engine::RotateTo::create(legSeconds, angle);
        if (ease == SwingEase::BounceInOut) return engine::EaseBounceInOut::create(rotate);
        return rotate;
    };
    // The angles are absolute, so errors don't build up. From rest at 0, swing(3, 1) turns 3
    // degrees in its first leg and 6 in each later one, in the same second.
    return engine::RepeatForever::create(engine::Sequence::create({leg(degrees), leg(-degrees)}));
}

engine::RefPtr<engine::Animate> SceneLayer::frameAnimation(std::vector<std::string> files,
                                                           float delay) const {
    return engine::Animate::create(
        engine::Animation::createFromFiles(engine(), std::move(files), delay, true));
}

void SceneLayer::runThen(engine::Node* node, engine::RefPtr<engine::FiniteTimeAction> action,
                         std::function<void()> then) {
    // Neither the action nor `then` runs for a missing node, so a callback loop ends here.
    if (!node) return;
    // The callback is the last step of the node's own sequence; stopping that sequence early drops
    // the callback too.
    node->runAction(engine::Sequence::create({action, engine::CallFunc::create(std::move(then))}));
}

void SceneLayer::enableTaps(std::vector<TapTarget> targets) {
    // Replaces the whole former table, and does so before touches are switched on.
    targets_ = std::move(targets);
    setTouchMode(TouchMode::AllAtOnce);
    setTouchEnabled(true);
}

}  // namespace primer
