/*
 * Sets up the pictures, then moves them in chains in which the end of one move calls the member
 * function for the next step. The cloud's chain starts in init and keeps renewing itself; a ball's
 * starts with a tap and ends in bollRecover, which finds the ball by its height alone.
 */
#include "scenes/SampleLayer4.h"

namespace primer {

bool SampleLayer4::init() {
    if (!SceneLayer::init()) return false;
    addSpriteObject("dong_11_1.png", {-103.675f, 191.35f});
    addSprite("dong_40_1.png", Placement::Corner, {529.975f, 221.1f}, kCloud);
    addSpriteObject("dong_41_1.png", {721.025f, 384.925f});
    addSpriteObject("dong_39_1.png", {-34.375f, 145.675f});
    addSpriteObject("dong_86_1.png", {348.325f, 70.125f});
    addSpriteObject("dong_37_1.png", {384.525f, 58.425f});
    addSpriteObject("dong_38_1.png", {218.025f, 143.1f});
    addSprite("dong_36_1.png", Placement::Centre, {801.275f, 285.625f}, kSwinging)
        ->runAction(swing());
    std::vector<TapTarget> taps;
    for (int tag = kFirstBall; tag <= kLastBall; ++tag) {
        addSprite("dong_42_1.png", Placement::Centre, kBallHomes[tag - kFirstBall], tag);
        taps.push_back({tag, [this](engine::Node& ball) { bollAction(ball); }});
    }
    // The cloud must already be a child here: for a missing node runThen does nothing, and the
    // wander would never begin.
    cloudAction();
    enableTaps(std::move(taps));
    return true;
}

void SampleLayer4::cloudAction() {
    // Draws of 0 to 499 and 0 to 199 keep x within 129.975 to 628.975 and y within 221.1 to 420.1
    // design units.
    float x = randomBelow(500) + 129.975f;
    float y = randomBelow(200) + 221.1f;
    runThen(getChildByTag(kCloud), engine::MoveTo::create(10, point(x, y)),
            [this] { cloudAction(); });
}

void SampleLayer4::bollAction(engine::Node& ball) {
    runThen(&ball, engine::MoveTo::create(5, {ball.position().x, 800 * design().sy}),
            [this] { bollRecover(); });
}

void SampleLayer4::bollRecover() {
    const float top = 800 * design().sy;
    for (int tag = kFirstBall; tag <= kLastBall; ++tag) {
        engine::Node* ball = getChildByTag(tag);
        // The exact comparison relies on bollAction aiming at this same product, so change both
        // together.
        if (!ball || ball->position().y != top) continue;
        ball->setPosition(centreSpot(*ball, kBallHomes[tag - kFirstBall]));
        return;
    }
}

}  // namespace primer
