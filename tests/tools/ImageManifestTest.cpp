/*
 * Feeds small manifests from memory to the parser and checks the entries it yields, or the error
 * text when it refuses one. Errors are matched by fragments, a line number and a key word, so the
 * rest of the wording is free to change. The last test covers the static helpers that split an
 * image name into family and frame number, which need no parsed manifest.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tools/ImageManifest.h"

using tools::ImageManifest;

TEST(ImageManifest, ReadsEntriesAndSkipsCommentsAndBlankLines) {
    // The runs of spaces between fields, and those after the first description, must not end up in
    // the values.
    std::istringstream in(
        "# name width height kind description\n"
        "\n"
        "dong_5-1.png  240 110  cloud  cloud, home and chapter map  \n"
        "   # indented comment\n"
        "4_point_1.png 10 10 pageDot page dot\n");
    ImageManifest m;
    std::string error;
    ASSERT_TRUE(m.parse(in, error)) << error;
    ASSERT_EQ(m.entries().size(), 2u);
    const auto& e = m.entries()[0];
    EXPECT_EQ(e.name, "dong_5-1.png");
    EXPECT_EQ(e.width, 240);
    EXPECT_EQ(e.height, 110);
    EXPECT_EQ(e.kind, "cloud");
    EXPECT_EQ(e.description, "cloud, home and chapter map");
    EXPECT_EQ(e.line, 3);
    EXPECT_EQ(m.entries()[1].line, 5);
    EXPECT_EQ(m.entries()[1].kind, "pageDot");
}

// The second column is a word that the error must contain, which shows that the line was refused
// for the intended reason.
TEST(ImageManifest, RejectsBadLinesNamingTheLine) {
    struct Case {
        const char* line;
        const char* why;
    } cases[] = {
        {"../evil.png 10 10 cloud escapes the folder", "plain"},
        {"sub/dir.png 10 10 cloud has a folder", "plain"},
        {".hidden.png 10 10 cloud hidden file", "plain"},
        {"picture.jpg 10 10 cloud not a png", "plain"},
        {"a.png 10 10", "expected"},
        {"a.png 0 10 cloud zero width", "size"},
        {"a.png 10 5000 cloud too tall", "size"},
        {"a.png 10x 10 cloud junk in number", "size"},
        {"a.png -3 10 cloud negative", "size"},
        {"a.png 10 10 big-cloud a kind with a dash", "kind"},
        {"a.png 10 10 2clouds a kind starting with a digit", "kind"},
        {"a.png 10 10 cloud", "description"},
    };
    for (const auto& c : cases) {
        std::istringstream in(std::string("ok.png 1 1 pageDot fine\n") + c.line + "\n");
        ImageManifest m;
        std::string error;
        EXPECT_FALSE(m.parse(in, error)) << c.line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << c.line << ": " << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.line << ": " << error;
    }
}

TEST(ImageManifest, RejectsADuplicateName) {
    // The repeat has a different size, so the name alone makes it a duplicate, and the error
    // points at the later line.
    std::istringstream in("a.png 1 1 dot first\nb.png 1 1 dot other\na.png 2 2 dot again\n");
    ImageManifest m;
    std::string error;
    EXPECT_FALSE(m.parse(in, error));
    EXPECT_NE(error.find("line 3"), std::string::npos) << error;
    EXPECT_NE(error.find("twice"), std::string::npos) << error;
}

// The family keeps its separator: dong_5-1.png gives dong_5- and frame 1. With no separator the
// frame is 0 and the family is the name without its extension, even when that is all digits, as in
// 12.png.
TEST(ImageManifest, FrameNumberAndFamilyComeFromTheLastSeparator) {
    struct Case {
        const char* name;
        int frame;
        const char* family;
    } cases[] = {
        {"dong_3_2.png", 2, "dong_3_"},
        {"dong_5-1.png", 1, "dong_5-"},  // hyphen and underscore families stay apart
        {"dong_5_1.png", 1, "dong_5_"},
        {"btn_plag_20-4.png", 4, "btn_plag_20-"},
        {"btn_plag_30_2.png", 2, "btn_plag_30_"},
        {"dong_yun_43-1.png", 1, "dong_yun_43-"},
        {"jingduBtn.png", 0, "jingduBtn"},
        {"jingduBtnSelected.png", 0, "jingduBtnSelected"},
        {"12.png", 0, "12"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImageManifest::frameNumber(c.name), c.frame) << c.name;
        EXPECT_EQ(ImageManifest::family(c.name), c.family) << c.name;
    }
}
