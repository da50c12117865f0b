/*
 * Fills a scene with leaves that fall and swing without end, beside two sprites that answer taps
 * with a frame animation, one of them with a sound as well. A leaf's tag carries its identity
 * through the cycle: it picks the picture and the timing, and passes to the replacement made when
 * the leaf has fallen. Making, falling and replacing thus form a loop, closed by the callback at
 * the end of each fall.
 */
#include "scenes/SampleLayer3.h"

#include <cstdio>
#include <string>

namespace primer {

namespace {
// Four-billion-odd swings outlast any fall: the swing runs for the whole of it.
constexpr std::uint32_t kSwingCount = 4294967295u;

// The leaf's picture: "dong_2%d_1.png" with its leaf number, 1 to 7.
std::string leafImage(int tag) {
    char name[32];
    // The number counts from kFirstLeaf, so the first leaf uses "dong_21_1.png" and the third
    // "dong_23_1.png".
    std::snprintf(name, sizeof name, "dong_2%d_1.png", tag - SampleLayer3::kFirstLeaf + 1);
    return name;
}
}  // namespace

SampleLayer3::SampleLayer3(engine::Engine& engine) : SceneLayer(engine) {
    engine.audio().preloadEffect("daoshui.ogg");
}

bool SampleLayer3::init() {
    if (!SceneLayer::init()) return false;
    addSpriteObject("dong_17_1.png", {-85.425f, 187.1f});
    addSpriteObject("dong_18_1.png", {324.425f, 153.9f});
    addSpriteObject("dong_86_1.png", {297.375f, 71.675f});
    addSpriteObject("dong_20_1.png", {922.95f, 527.1f});
    addSprite("dong_19_1.png", Placement::Corner, {687.75f, 196.25f}, kJiu);
    addSprite("dong_8_1.png", Placement::Corner, {839.3f, 279.925f}, kChicken);
    for (int tag = kFirstLeaf; tag <= kLastLeaf; ++tag) {
        auto leaf = makeLeaf(tag, kFirstRotation);
        // The leaf must have its tag before playYeziAnim, which picks the timing by it and leaves
        // a node with a tag outside the leaf range unmoved.
        addChild(leaf, 2, tag);
        playYeziAnim(leaf.get());
    }
    enableTaps({{kJiu,
                 [this](engine::Node&) {
                     engine().log().write("monkey Selected!!!");
                     effectId_.play(engine().audio(), "daoshui.ogg");
                     addJiuFrameAction();
                 }},
                {kChicken, [this](engine::Node&) { addChickenFrameAction(); }}});
    return true;
}

engine::RefPtr<engine::Sprite> SampleLayer3::makeLeaf(int tag, float rotation) {
    auto leaf = engine::Sprite::create(engine(), leafImage(tag));
    leaf->setRotation(rotation);
    // Three image heights above its bottom edge: the leaf hangs below the point it swings
    // about, like a pendulum.
    leaf->setAnchorPoint({0.5f, 3});
    leaf->setPosition(point(1100, randomBelow(100) + 668));
    design().applyScale(*leaf);
    return leaf;
}

void SampleLayer3::playYeziAnim(engine::Node* leaf) {
    if (!leaf || leaf->tag() < kFirstLeaf || leaf->tag() > kLastLeaf) return;
    const LeafTiming& timing = kLeafTimings[leaf->tag() - kFirstLeaf];
    // The position is already in screen units, so only the drift, given in design units, is
    // scaled. The fall ends at y 0.
    engine::Vec2 target{leaf->position().x - (randomBelow(400) + 500) * design().sx, 0};
    auto fall =
        engine::Sequence::create({engine::MoveTo::create(timing.fall, target),
                                  engine::CallFunc::create([this, leaf] { resetYeziPos(leaf); })});
    auto swingLeg = [&](float angle) {
        return engine::EaseInOut::create(engine::RotateBy::create(timing.halfSwing, angle), 3);
    };
    // The two legs cancel out, so the swing does not creep: with an angle of 10, a leaf at
    // rotation r turns to r - 10 and back to r, in twice halfSwing.
    auto swing = engine::Repeat::create(
        engine::Sequence::create({swingLeg(-timing.angle), swingLeg(timing.angle)}), kSwingCount);
    // Fall and swing run side by side. The swing never ends the pair; the fall's callback does, by
    // removing the leaf together with its actions.
    leaf->runAction(engine::Spawn::create({fall, swing}));
}

void SampleLayer3::resetYeziPos(engine::Node* leaf) {
    if (!leaf) return;
    // Read before the removal, because the scene may hold the last reference and the leaf must not
    // be touched after it.
    const int tag = leaf->tag();
    if (tag < kFirstLeaf || tag > kLastLeaf) return;
    leaf->removeFromParent(true);
    auto replacement = makeLeaf(tag, kReplacementRotation);
    addChild(replacement, 0, tag);
    playYeziAnim(replacement.get());
}

// Six pictures at 0.2 s each take 1.2 s, and the list closes with the first one, so the sprite
// ends as it began.
void SampleLayer3::addJiuFrameAction() {
    if (engine::Node* monkey = getChildByTag(kJiu))
        monkey->runAction(frameAnimation({"dong_19_1.png", "dong_19_2.png", "dong_19_3.png",
                                          "dong_19_4.png", "dong_19_5.png", "dong_19_1.png"},
                                         0.2f));
}

void SampleLayer3::addChickenFrameAction() {
    if (engine::Node* chicken = getChildByTag(kChicken))
        chicken->runAction(frameAnimation(
            {"dong_8_1.png", "dong_8_2.png", "dong_8_3.png", "dong_8_4.png", "dong_8_5.png"},
            0.2f));
}

}  // namespace primer
