#include "practice/PassageLines.h"

#include <gtest/gtest.h>

using practice::PassageLines;
using Lines = std::vector<std::string>;

namespace {

TEST(PassageLines, LineBreaksOrElseTheStopsAfterEachClause) {
    struct Case {
        const char* text;
        Lines lines;
    };
    const Case cases[] = {
        {"早起看天空，\n朝霞一片红。\n", {"早起看天空，", "朝霞一片红。"}},
        // Blank lines and spaces around a line are no lines; a stop inside a line with
        // breaks does not cut it.
        {"  山前种小松，雨后见彩虹。\r\n\n松下谁在读？ ",
         {"山前种小松，雨后见彩虹。", "松下谁在读？"}},
        {"春来吹暖风，柳绿桃花红；蜜蜂忙采蜜！嗡嗡过田东？",
         {"春来吹暖风，", "柳绿桃花红；", "蜜蜂忙采蜜！", "嗡嗡过田东？"}},
        // Without a final stop the rest is the last line; a text without any is one line.
        {"小树长新枝。嫩芽绿滋滋", {"小树长新枝。", "嫩芽绿滋滋"}},
        {"一行", {"一行"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(PassageLines::split(c.text), c.lines) << c.text;
}

TEST(PassageLines, SyllablesCountSpokenCharactersOnly) {
    EXPECT_EQ(PassageLines::syllables("早起看天空，"), 5);
    EXPECT_EQ(PassageLines::syllables("“松下”谁在读？…"), 5);
    EXPECT_EQ(PassageLines::syllables("ab, c!"), 3);
}

}  // namespace
