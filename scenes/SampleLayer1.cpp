/*
 * Lays out a still picture with two crabs and a book, then keeps the crabs walking through a loop
 * of callbacks: the end of each walk starts the other crab's. Both steps share pangXiePos_, which
 * the leading crab's step sets and the following crab's step only reads. A tap on the book runs
 * its page animation independently of the walking.
 */
#include "scenes/SampleLayer1.h"

namespace primer {

bool SampleLayer1::init() {
    if (!SceneLayer::init()) return false;
    addSpriteObject("dong_4_1.png", {3.95f, 188.35f});
    addSpriteObject("dong_1_1.png", {151.2f, 320.35f});
    addSpriteObject("dong_2_1.png", {295.075f, 129.05f});
    addSpriteObject("dong_7_1.png", {378.575f, 213.875f});

    pangXiePos_ = point(622.15f, 93.625f);
    auto follower = makeSprite("dong_5_1.png", Placement::Corner, {622.15f, 93.625f});
    follower->setPosition(pangXiePos_.x + 100 * design().sx, pangXiePos_.y);
    addChild(follower, 0, kFollowingCrab);
    addSprite("dong_6_1.png", Placement::Corner, {622.15f, 93.625f}, kLeadingCrab);
    addSprite("dong_3_1.png", Placement::Corner, {83.825f, 89}, kBook);

    pangXieActionOne();
    enableTaps({{kBook, [this](engine::Node&) { bookAction(); }}});
    return true;
}

void SampleLayer1::pangXieActionOne() {
    // Only x is chosen anew; y keeps the height stored in init, so both crabs stay on one line.
    pangXiePos_.x = (randomBelow(400) + 300) * design().sx;
    runThen(getChildByTag(kLeadingCrab), engine::MoveTo::create(3, pangXiePos_),
            [this] { pangXieActionTwo(); });
}

void SampleLayer1::pangXieActionTwo() {
    engine::Vec2 target{pangXiePos_.x - 50 * design().sx, pangXiePos_.y};
    runThen(getChildByTag(kFollowingCrab), engine::MoveTo::create(3, target),
            [this] { pangXieActionOne(); });
}

void SampleLayer1::bookAction() {
    if (engine::Node* book = getChildByTag(kBook))
        book->runAction(frameAnimation(
            {"dong_3_1.png", "dong_3_2.png", "dong_3_3.png", "dong_3_4.png", "dong_3_1.png"},
            0.3f));
}

}  // namespace primer
