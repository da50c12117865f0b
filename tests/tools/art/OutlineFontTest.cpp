/*
 * Rasterises text outlines through CoverageMask and samples single pixels, so contour directions,
 * fill rule and glyph placement are tested together. The glyph checks need the face named by the
 * PRIMER_LABEL macros and are skipped without one. Load errors are compared word for word, so
 * rewording a message breaks them.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/art/CoverageMask.h"
#include "tools/art/OutlineFont.h"

using namespace tools;

namespace {

std::unique_ptr<OutlineFont> openLabelFace() {
    std::string error;
    if (std::string(PRIMER_LABEL_FONT).empty()) return nullptr;
    auto face = OutlineFont::loadFile(PRIMER_LABEL_FONT, PRIMER_LABEL_FAMILY, error);
    // A configured font that fails to load is recorded as a failure here; the caller's skip then
    // only avoids using the null face.
    EXPECT_TRUE(face) << error;
    return face;
}

}  // namespace

// Glyph outlines keep their holes: the inside of 口 and of the two boxes of 回 is empty, the
// strokes around it are ink; text advances left to right along its baseline.
TEST(OutlineFont, GlyphsKeepTheirHolesAndSitOnTheBaseline) {
    auto face = openLabelFace();
    if (!face) GTEST_SKIP() << "no CJK face (fonts-noto-cjk)";
    CoverageMask mouth = CoverageMask::of(face->text("口", {0, 90}, 100), 100, 100);
    EXPECT_LT(mouth.at(50, 50), 0.01f) << "the hole of 口";
    int inked = 0;
    for (int x = 0; x < 100; ++x) inked += mouth.at(x, 50) > 0.99f;
    EXPECT_GE(inked, 10) << "its two upright strokes";
    CoverageMask back = CoverageMask::of(face->text("回", {0, 90}, 100), 100, 100);
    EXPECT_LT(back.at(50, 27), 0.01f) << "between the boxes";
    EXPECT_GT(back.at(50, 40), 0.99f) << "the inner box's stroke";
    EXPECT_LT(back.at(50, 54), 0.01f) << "inside the inner box";

    EXPECT_NEAR(face->width("口口", 100), 2 * face->width("口", 100), 0.01f);
    CoverageMask two = CoverageMask::of(face->text("一一", {0, 90}, 50), 100, 100);
    // With the baseline at row 90, this compares row 70 with row 95; coverage stops at 1, so ink
    // below must stay under 0.5.
    EXPECT_GT(two.at(25, 90 - 20), 0.5f + two.at(25, 95));  // above the baseline, not below
    EXPECT_GT(two.at(75, 90 - 20), 0.5f) << "the second one, one advance on";
}

TEST(OutlineFont, AFaceThatIsNotThereOrABrokenFileIsNamedInTheError) {
    // Shared by the calls below, so each failure must replace the previous message.
    std::string error;
    EXPECT_FALSE(
        OutlineFont::load({'n', 'o', 't', ' ', 'a', ' ', 'f', 'o', 'n', 't'}, "Any", error));
    EXPECT_EQ(error, "not a font file FreeType can read");
    EXPECT_FALSE(OutlineFont::loadFile("/no/such/font.ttc", "Any", error));
    EXPECT_EQ(error, "cannot open /no/such/font.ttc");
    // The two checks above need no real font, so they run even without one.
    if (std::string(PRIMER_LABEL_FONT).empty()) return;
    EXPECT_FALSE(OutlineFont::loadFile(PRIMER_LABEL_FONT, "No Such Family", error));
    EXPECT_EQ(error,
              std::string(PRIMER_LABEL_FONT) + ": no face of the family \"No Such Family\" in it");
}
