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
DrawList frame(engine::DrawQuad moving, engine::Color3B fill = {1, 2, 3}) {
    DrawList l;
    l.quad(at(0, 0, 100, 100));
    l.pushClip({0, 0, 80, 80});
    l.quad(moving);
    l.popClip();
    l.fill({50, 60, 5, 5}, fill, 255);
    return l;
}

}  // namespace

TEST(FrameDamage, HoldsTheOldAndNewPlaceOfWhatChanged) {
    DrawList last = frame(at(10, 20)), same = frame(at(10, 20));
    auto none = FrameDamage::between(last, same);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->size.width * none->size.height, 0) << "nothing changed";

    auto moved = FrameDamage::between(last, frame(at(30, 25)));
    ASSERT_TRUE(moved);
    EXPECT_FLOAT_EQ(moved->minX(), 10);
    EXPECT_FLOAT_EQ(moved->minY(), 20);
    EXPECT_FLOAT_EQ(moved->maxX(), 40);
    EXPECT_FLOAT_EQ(moved->maxY(), 35);

    engine::DrawQuad turned = at(50, 50);
    turned.transform.a = 0, turned.transform.b = 1, turned.transform.c = -1,
    turned.transform.d = 0;  // a quarter turn: from x 40 to 50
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
    DrawList otherClip;
    otherClip.quad(at(0, 0, 100, 100));
    otherClip.pushClip({0, 0, 70, 80});
    otherClip.quad(at(10, 20));
    otherClip.popClip();
    otherClip.fill({50, 60, 5, 5}, {1, 2, 3}, 255);
    DrawList endless = frame(at(std::numeric_limits<float>::infinity(), 0));
    for (const DrawList* next : {&longer, &otherClip, &endless})
        EXPECT_FALSE(FrameDamage::between(last, *next));
}
