/*
 * Checks that a label's size comes from its rendered text, both at creation and after the string
 * changes, and that the new size reaches the drawn quad.
 */
#include <gtest/gtest.h>

#include "engine/ui/Label.h"
#include "platform/headless/HeadlessPlatform.h"

using namespace engine;

namespace {

// The headless text renderer: a CJK character is one font size wide, others half of it, a
// line 1.25 font sizes high; a box, when given, is the size.
TEST(Label, TakesTheSizeOfTheRenderedText) {
    headless::HeadlessPlatform p{{}};
    struct Case {
        const char* text;
        float fontSize;
        Size box;
        Size expected;
    };
    // Two wide characters at 28 give 56 x 35. With a line break the longest line sets the width, 3
    // x 10 = 30, and two lines of 25 give 50. The last text would need only 175 in width, yet the
    // box decides.
    const Case cases[] = {
        {"一东", 28, {}, {56, 35}},
        {"ab", 20, {}, {20, 25}},
        {"a\nbcd", 20, {}, {30, 50}},
        {"一段很长的文字", 25, {650, 600}, {650, 600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto label = Label::create(p.engine(), c.text, "fzkt.TTF", c.fontSize, c.box);
        EXPECT_EQ(label->contentSize(), c.expected);
        EXPECT_EQ(label->string(), c.text);
        EXPECT_EQ(label->describe(), c.text);
    }
}

TEST(Label, SetStringRendersAgainAndIsDrawnCentredLikeASprite) {
    headless::HeadlessPlatform p{{}};
    p.engine().director().setFrameSize({1024, 768});
    auto scene = Scene::create(p.engine(), "T");
    auto label = Label::create(p.engine(), "一东", "HiraKakuProN-W3", 28, {}, {0, 0, 0});
    label->setPosition(100, 100);
    scene->addChild(label);
    p.engine().director().runWithScene(scene);

    label->setString("十一真");
    EXPECT_EQ(label->contentSize(), Size(84, 35));
    EXPECT_EQ(label->describe(), "十一真");
    p.frame();
    ASSERT_EQ(p.renderer().quads().size(), 1u);
    const DrawQuad& q = p.renderer().quads()[0];
    EXPECT_EQ(q.size, Size(84, 35));
    EXPECT_EQ(q.texture->pixelSize(), Size(84, 35));
    // The position is the label's centre, so the quad starts half of 84 to its left and half of 35
    // below.
    EXPECT_FLOAT_EQ(q.transform.tx, 100 - 42);
    EXPECT_FLOAT_EQ(q.transform.ty, 100 - 17.5f);
}

}  // namespace
