/*
 * Runs two independent chains on top of a still scene: one keeps an imageless node wandering
 * sideways, the other lifts a tapped picture and brings it home. The callbacks hold only the layer
 * and look their node up again by tag, so the tags given in init tie the steps together.
 */
#include "scenes/SampleLayer5.h"

namespace primer {

bool SampleLayer5::init() {
    if (!SceneLayer::init()) return false;
    addSpriteObject("dong_35_1.png", {301.475f, 115.1f});
    addSpriteObject("dong_33_1.png", {-8.125f, 92.75f});
    // Nothing to show and no size: only cloudAction moves it.
    auto cloud = engine::Sprite::create();
    place(*cloud, Placement::Corner, {301.475f, 39.1f});
    addChild(cloud, 0, kCloud);
    addSpriteObject("dong_34_1.png", {695, 62});
    addSpriteObject("dong_30_1.png", {548.3f, 130.275f});
    addSpriteObject("dong_31_1.png", {626.9f, 110.65f});
    addSprite("dong_28_1.png", Placement::Centre, {695, 337}, kSwinging)->runAction(swing());
    addSprite("dong_29_1.png", Placement::Centre, kRisingHome, kRising);
    cloudAction();
    enableTaps({{kRising, [this](engine::Node& picture) { fengAction(picture); }}});
    return true;
}

void SampleLayer5::fengAction(engine::Node& picture) {
    engine::Vec2 from = picture.position();
    runThen(&picture, engine::MoveTo::create(3, {from.x, from.y + 150 * design().sy}),
            [this] { fengRecover(); });
}

void SampleLayer5::fengRecover() {
    // The glide aims at the fixed home spot, not 150 units down, so a rise begun elsewhere still
    // leads home.
    if (engine::Node* picture = getChildByTag(kRising))
        picture->runAction(engine::MoveTo::create(3, centreSpot(*picture, kRisingHome)));
}

void SampleLayer5::cloudAction() {
    engine::Node* cloud = getChildByTag(kCloud);
    // This check comes first because the node's height is read below, before runThen can test for
    // a missing node.
    if (!cloud) return;
    // A random value of 1234 leaves 234, so x is 434 design units; the range is 200 to 699.
    float x = (randomBelow(500) + 200) * design().sx;
    runThen(cloud, engine::MoveTo::create(10, {x, cloud->position().y}), [this] { cloudAction(); });
}

}  // namespace primer
