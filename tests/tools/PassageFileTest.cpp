/*
 * Parses property lists given as strings into passages and chapters, and checks the error text for
 * input that is refused. Chapters come from XML comments inside the array, and each remembers the
 * index of the passage that follows it.
 */
#include <gtest/gtest.h>

#include "tools/PassageFile.h"

using tools::PassageFile;

TEST(PassageFile, ReadsStringsWithTheirLineBreaksAndChapterComments) {
    PassageFile f;
    std::string error;
    ASSERT_TRUE(
        f.parse("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                "<!-- header, outside the array -->\n"
                "<plist version=\"1.0\"><array>\n"
                "<!-- 一东 -->\n"
                "<string>第一行，\n第二行。</string>\n"
                "<string>a &amp; b &lt;c&gt;</string>\n"
                "<!-- 二冬 -->\n"
                "<string></string>\n"
                "</array></plist>\n",
                error))
        << error;
    // The empty string element still counts as a passage; dropping it would shift the numbers of
    // those after it.
    ASSERT_EQ(f.passages().size(), 3u);
    EXPECT_EQ(f.passages()[0], "第一行，\n第二行。");
    EXPECT_EQ(f.passages()[1], "a & b <c>");
    EXPECT_EQ(f.passages()[2], "");
    // The header comment stands before the array, so it starts no chapter.
    ASSERT_EQ(f.chapters().size(), 2u);
    EXPECT_EQ(f.chapters()[0].title, "一东");
    EXPECT_EQ(f.chapters()[0].firstPassage, 0);
    EXPECT_EQ(f.chapters()[1].title, "二冬");
    // Two passages come before this chapter's comment, so its first index is 2.
    EXPECT_EQ(f.chapters()[1].firstPassage, 2);
}

// Elements are numbered from 0 in the error, so the integer after one string is element 1.
TEST(PassageFile, RejectsWhatIsNotAnArrayOfStrings) {
    struct Case {
        const char* xml;
        const char* why;
    } cases[] = {
        {"", "not XML"},
        {"<plist><array><string>open", "not XML"},
        {"<plist><dict/></plist>", "no <plist><array> root"},
        {"<array><string>x</string></array>", "no <plist><array> root"},
        {"<plist><array><string>x</string><integer>3</integer></array></plist>",
         "element 1 is <integer>"},
    };
    for (const auto& c : cases) {
        PassageFile f;
        std::string error;
        EXPECT_FALSE(f.parse(c.xml, error)) << c.xml;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.xml << ": " << error;
    }
}

TEST(PassageFile, AMissingFileSaysWhich) {
    PassageFile f;
    std::string error;
    EXPECT_FALSE(f.load("/nonexistent/lrc.plist", error));
    EXPECT_NE(error.find("/nonexistent/lrc.plist"), std::string::npos) << error;
}
