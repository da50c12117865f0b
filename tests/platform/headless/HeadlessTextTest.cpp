#include <gtest/gtest.h>

#include <string>

#include "platform/headless/HeadlessTextRenderer.h"

namespace {

// The headless sizes: a CJK character one font size wide, any other half of it, a row 1.25
// font sizes high. At 20: five CJK characters to a 100-pixel row, rows 25 pixels high.
TEST(HeadlessText, FitsBoxWrapsAtTheBoxWidthAndCountsRowsAgainstItsHeight) {
    struct Case {
        const char* name;
        std::string text;
        engine::Size box;
        bool fits;
    } cases[] = {
        {"empty", "", {100, 10}, true},
        {"no box", std::string(100000, 'a'), {}, true},
        {"two full rows", "一二三四五六七八九十", {100, 50}, true},
        {"a third row", "一二三四五六七八九十a", {100, 50}, false},
        {"half-width wraps later", std::string(20, 'a'), {100, 50}, true},
        {"line breaks start rows", "一\n二\n三", {100, 50}, false},
        {"an empty line is a row", "一\n\n", {100, 25}, false},
        {"a final line break is not", "一二\n", {100, 25}, true},
        {"a row taller than the box", "一", {100, 20}, false},
        {"a glyph wider than the box", "一二", {10, 50}, true},
        {"a megabyte", std::string(1 << 20, 'a'), {100, 600}, false},
    };
    for (const Case& c : cases) {
        engine::TextStyle style;
        style.fontSize = 20;
        style.box = c.box;
        EXPECT_EQ(headless::HeadlessTextRenderer::fitsBox(c.text, style), c.fits) << c.name;
    }
}

}  // namespace
