/*
 * Compares pairs of draw lists, as a renderer would hold the last frame and the next.
 * FrameDamage::between gives a box around the old and new places of what differs, or no value when
 * the whole frame has to be drawn; FrameDamage::onlyNudged answers whether corners moved by less
 * than a tolerance and nothing else changed. The lists come from one helper that makes the same
 * calls in the same order, so a case varies one argument and its result can be put down to that.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/services/DrawList.h"
#include "platform/gles/FrameDamage.h"

using engine::DrawList;
using gles::FrameDamage;

namespace {

engine::DrawQuad at(float x, float y, float w = 10, float h = 10) {
    engine::DrawQuad q;
    q.size = {w, h};
    q.transform.tx = x;
    q.transform.ty = y;
    return q;
}

// The background, a moving quad inside a clip, and a fill.
DrawList frame(engine::DrawQuad moving, engine::Color3B fill = {1, 2, 3},
               engine::Rect clip = {0, 0, 80, 80}, engine::Rect filled = {50, 60, 5, 5}) {
    DrawList l;
    l.quad(at(0, 0, 100, 100));
    l.pushClip(clip);
    l.quad(moving);
    l.popClip();
    l.fill(filled, fill, 255);
    return l;
}

}  // namespace

TEST(FrameDamage, HoldsTheOldAndNewPlaceOfWhatChanged) {
    DrawList last = frame(at(10, 20)), same = frame(at(10, 20));
    auto none = FrameDamage::between(last, same);
    ASSERT_TRUE(none);
    // No change is a box without area, not a missing value, which would mean the whole frame.
    EXPECT_EQ(none->size.width * none->size.height, 0) << "nothing changed";

    // The old place spans 10 to 20 by 20 to 30, the new one 30 to 40 by 25 to 35; the box is their
    // union.
    auto moved = FrameDamage::between(last, frame(at(30, 25)));
    ASSERT_TRUE(moved);
    EXPECT_FLOAT_EQ(moved->minX(), 10);
    EXPECT_FLOAT_EQ(moved->minY(), 20);
    EXPECT_FLOAT_EQ(moved->maxX(), 40);
    EXPECT_FLOAT_EQ(moved->maxY(), 35);

    engine::DrawQuad turned = at(50, 50);
    turned.transform.a = 0, turned.transform.b = 1, turned.transform.c = -1,
    turned.transform.d = 0;  // a quarter turn: from x 40 to 50
    // The turned quad reaches only x 50 and y 60. The fill stays at 50 to 55 by 60 to 65, so its
    // new colour alone pushes the box out to 55 and 65.
    auto both = FrameDamage::between(frame(at(10, 20)), frame(turned, {9, 9, 9}));
    ASSERT_TRUE(both);
    EXPECT_FLOAT_EQ(both->minX(), 10);
    EXPECT_FLOAT_EQ(both->maxX(), 55) << "the fill's new colour too";
    EXPECT_FLOAT_EQ(both->maxY(), 65);
}

// What the box cannot hold is the whole frame.
TEST(FrameDamage, AnotherShapeOrAnEndlessCornerIsTheWholeFrame) {
    DrawList last = frame(at(10, 20));
    DrawList longer = frame(at(10, 20));
    longer.quad(at(1, 1));
    // The quad lies inside both clips, so the clip's own difference is what rules out a box.
    DrawList otherClip = frame(at(10, 20), {1, 2, 3}, {0, 0, 70, 80});
    DrawList endless = frame(at(std::numeric_limits<float>::infinity(), 0));
    for (const DrawList* next : {&longer, &otherClip, &endless})
        EXPECT_FALSE(FrameDamage::between(last, *next));
}

namespace {

engine::DrawQuad grown(float by) {  // the quad at 10, 20 scaled about its middle
    engine::DrawQuad q = at(10, 20);
    q.transform.a = q.transform.d = 1 + by;
    // Scaling works from the quad's corner, so half the growth of 10 * by is taken back: 0.08
    // gives 9.6 to 20.4 across, 0.4 out at each side.
    q.transform.tx -= 5 * by, q.transform.ty -= 5 * by;
    return q;
}

}  // namespace

// A frame near enough to the last one: only places moved, and each corner by less than the
// tolerance (0.5 here).
TEST(FrameDamage, OnlyNudgedWhenEveryCornerStaysWithinTheTolerance) {
    const DrawList last = frame(at(10, 20));
    // These three keep the corners where they were, so one differing field must be enough for a
    // no.
    engine::DrawQuad otherPart = at(10, 20), fainter = at(10, 20), tinted = at(10, 20);
    otherPart.source = {0, 0, 1, 1};
    fainter.opacity = 254;
    tinted.color = {0, 255, 255};
    DrawList longer = frame(at(10, 20));
    longer.quad(at(1, 1));
    const struct {
        const char* what;
        DrawList next;
        bool nudged;
    } cases[] = {
        {"the same frame", frame(at(10, 20)), true},
        {"moved 0.3 both ways", frame(at(10.3f, 19.7f)), true},
        {"moved by the whole tolerance", frame(at(10.5f, 20)), false},
        {"grown about its middle, corners 0.4 out", frame(grown(0.08f)), true},
        {"grown about its middle, corners 0.6 out", frame(grown(0.12f)), false},
        {"another part of the picture", frame(otherPart), false},
        {"another opacity", frame(fainter), false},
        {"another tint", frame(tinted), false},
        {"a fill moved 0.3", frame(at(10, 20), {1, 2, 3}, {0, 0, 80, 80}, {50.3f, 60, 5, 5}), true},
        {"a fill of another colour", frame(at(10, 20), {3, 2, 1}), false},
        {"a clip moved 0.1", frame(at(10, 20), {1, 2, 3}, {0.1f, 0, 80, 80}), false},
        {"a call more", std::move(longer), false},
        {"a corner not a number", frame(at(std::nanf(""), 20)), false},
    };
    // The limit is strict: a move of exactly 0.5 is no nudge. Comparisons with NaN are false, so a
    // corner that is not a number must not pass as one that failed to exceed the tolerance.
    for (const auto& c : cases)
        EXPECT_EQ(FrameDamage::onlyNudged(last, c.next, 0.5f), c.nudged) << c.what;
}
