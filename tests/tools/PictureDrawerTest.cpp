#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/headless/HeadlessTextRenderer.h"
#include "tests/tools/PackFiles.h"
#include "tools/BitmapFont.h"
#include "tools/ImageManifest.h"
#include "tools/PictureDrawer.h"
#include "tools/PngWriter.h"

using tools::Canvas;
using tools::ImageEntry;
using tools::ImageManifest;
using tools::PictureDrawer;
using tools::Rgba;

namespace {

const std::vector<ImageEntry>& entries() {
    static const std::vector<ImageEntry> all = [] {
        ImageManifest m;
        std::string error;
        EXPECT_TRUE(m.load((packfiles::source / "tools/images.manifest").string(), error)) << error;
        return m.entries();
    }();
    return all;
}

const ImageEntry& entry(const std::string& name) {
    for (const auto& e : entries())
        if (e.name == name) return e;
    static const ImageEntry none;
    ADD_FAILURE() << name << " not in the manifest";
    return none;
}

struct Look {
    double luminance = 0;   // mean over the solid pixels
    double centreY = 0;     // alpha-weighted mean row
    double solidShare = 0;  // share of pixels at least half opaque
};

Look look(const Canvas& c) {
    Look l;
    double weight = 0, solid = 0;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) {
            Rgba p = c.at(x, y);
            weight += p.a;
            l.centreY += double(p.a) * y;
            if (p.a >= 128) {
                solid += 1;
                l.luminance += 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
            }
        }
    if (weight > 0) l.centreY /= weight;
    if (solid > 0) l.luminance /= solid;
    l.solidShare = solid / (double(c.width()) * c.height());
    return l;
}

int differingPixels(const Canvas& a, const Canvas& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            Rgba p = a.at(x, y), q = b.at(x, y);
            int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b),
                              std::abs(p.a - q.a)});
            n += d > 24;
        }
    return n;
}

}  // namespace

// The face the build drew the pictures' words in; null when it found none.
const tools::OutlineFont* labelFace() {
    static std::unique_ptr<tools::OutlineFont> face = [] {
        std::string error;
        return std::string(PRIMER_LABEL_FONT).empty()
                   ? nullptr
                   : tools::OutlineFont::loadFile(PRIMER_LABEL_FONT, PRIMER_LABEL_FAMILY, error);
    }();
    return face.get();
}

// The files in the pack are what the drawing code makes now, byte for byte: drawing is
// deterministic and the pack was made by this code (with captions and the label face as the
// build chose).
TEST(PictureDrawer, TheBuiltPackIsTheDrawingByteForByte) {
    ASSERT_GT(entries().size(), 100u);
    const auto captions =
        PRIMER_DEMO_CAPTIONS ? PictureDrawer::Captions::On : PictureDrawer::Captions::Off;
    ASSERT_EQ(labelFace() != nullptr, !std::string(PRIMER_LABEL_FONT).empty());
    for (const auto& e : entries()) {
        auto drawn = tools::PngWriter::encode(PictureDrawer::draw(e, captions, labelFace()));
        auto file = packfiles::readAll(packfiles::pack / e.name);
        EXPECT_TRUE(drawn == std::vector<std::uint8_t>(file.begin(), file.end())) << e.name;
    }
}

TEST(PictureDrawer, EveryManifestKindIsDrawnAndShowsSomething) {
    for (const auto& e : entries()) {
        EXPECT_TRUE(PictureDrawer::knowsKind(e.kind)) << e.name << ": " << e.kind;
        EXPECT_GT(look(PictureDrawer::draw(e)).solidShare, 0.08) << e.name << " is nearly empty";
    }
    EXPECT_FALSE(PictureDrawer::knowsKind("noSuchKind"));
    ImageEntry unknown{"x.png", 8, 8, "noSuchKind", "unknown", 1};
    EXPECT_EQ(look(PictureDrawer::draw(unknown)).solidShare, 0);
}

TEST(PictureDrawer, TheBackdropIsOpaqueEverywhere) {
    Canvas c = PictureDrawer::draw(entry("dong_37-1.png"));
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x) ASSERT_EQ(c.at(x, y).a, 255) << x << "," << y;
}

// Frames of one animation share a family and a size; each must look different from the
// one before it, or the animation shows nothing.
TEST(PictureDrawer, FramesOfAnAnimationDifferVisibly) {
    std::map<std::string, std::vector<const ImageEntry*>> families;
    for (const auto& e : entries())
        if (ImageManifest::frameNumber(e.name) > 0)
            families[ImageManifest::family(e.name)].push_back(&e);
    int compared = 0;
    for (const auto& [family, frames] : families) {
        for (std::size_t i = 1; i < frames.size(); ++i) {
            const ImageEntry& a = *frames[i - 1];
            const ImageEntry& b = *frames[i];
            if (a.width != b.width || a.height != b.height) continue;
            int area = a.width * a.height;
            int need = std::min(area / 100, 200);
            EXPECT_GE(differingPixels(PictureDrawer::draw(a), PictureDrawer::draw(b)), need)
                << a.name << " and " << b.name << " look alike";
            ++compared;
        }
    }
    EXPECT_GT(compared, 40);
}

TEST(PictureDrawer, PressedButtonsAreDarkerAndLower) {
    const std::set<std::string> twoState = {"startButton", "readButton",   "musicButton",
                                            "backButton",  "pauseToggle",  "volumeButton",
                                            "boyButton",   "teacherButton"};
    std::vector<std::pair<const ImageEntry*, const ImageEntry*>> pairs;
    for (const auto& e : entries()) {
        int frame = ImageManifest::frameNumber(e.name);
        if (!twoState.count(e.kind) || frame % 2 == 0) continue;
        std::string pressed = e.name;
        pressed.replace(pressed.size() - 5, 1, std::to_string(frame + 1));
        pairs.push_back({&e, &entry(pressed)});
    }
    pairs.push_back({&entry("jingduBtn.png"), &entry("jingduBtnSelected.png")});
    EXPECT_GE(pairs.size(), 10u);
    for (auto [normal, pressed] : pairs) {
        Look up = look(PictureDrawer::draw(*normal)), down = look(PictureDrawer::draw(*pressed));
        EXPECT_LT(down.luminance, up.luminance - 5) << pressed->name << " is not darker";
        EXPECT_GT(down.centreY, up.centreY + 0.8) << pressed->name << " does not sit lower";
    }
}

// The app writes the chapter's name over the middle of its button in black.
TEST(PictureDrawer, TheChapterButtonsMiddleIsPlainAndLight) {
    for (const char* name : {"btn_plag_20-1.png"}) {
        Canvas c = PictureDrawer::draw(entry(name));
        Rgba first = c.at(c.width() / 4, c.height() * 35 / 100);
        for (int y = c.height() * 35 / 100; y < c.height() * 62 / 100; ++y)
            for (int x = c.width() / 4; x < c.width() * 3 / 4; ++x) {
                Rgba p = c.at(x, y);
                ASSERT_EQ(p.a, 255) << x << "," << y;
                ASSERT_LE(std::max({std::abs(p.r - first.r), std::abs(p.g - first.g),
                                    std::abs(p.b - first.b)}),
                          6)
                    << x << "," << y;
            }
        EXPECT_GT(0.3 * first.r + 0.59 * first.g + 0.11 * first.b, 200);
    }
}

// The chapter's name is written at the tile's centre in the tile's own scale, so one
// drawing is enough to show that it fits at every surface size: the widest names, three
// characters at the size the chapter map uses, keep a margin of cream on both sides.
TEST(PictureDrawer, TheChapterTilesCreamCentreHoldsAThreeCharacterName) {
    constexpr float kLabelFontSize = 28;  // the chapter map's label size on a 120-pixel tile
    const ImageEntry& tile = entry("btn_plag_20-1.png");
    ASSERT_EQ(tile.width, 120);
    Canvas c = PictureDrawer::draw(tile);
    const int y = c.height() / 2;
    Rgba cream = c.at(c.width() / 2, y);
    auto isCream = [&](int x) {
        Rgba p = c.at(x, y);
        return std::max({std::abs(p.r - cream.r), std::abs(p.g - cream.g),
                         std::abs(p.b - cream.b)}) <= 6;
    };
    int left = c.width() / 2, right = c.width() / 2;
    while (left > 0 && isCream(left - 1)) --left;
    while (right < c.width() - 1 && isCream(right + 1)) ++right;
    for (const char* name : {"十三元", "十四寒"}) {
        float label = headless::HeadlessTextRenderer::measure(name, kLabelFontSize).width;
        EXPECT_GE(float(right - left + 1), label + 2 * 6) << name;
    }
}

// Captions are for layout work only: a default drawing carries none, and asking for one
// changes nothing but the bottom-left corner where it is written.
TEST(PictureDrawer, CaptionsAreDrawnOnlyWhenAskedForAndOnlyInTheirCorner) {
    const ImageEntry& e = entry("dong_26-1.png");
    ASSERT_NE(PictureDrawer::caption(e), "");
    Canvas plain = PictureDrawer::draw(e),
           captioned = PictureDrawer::draw(e, PictureDrawer::Captions::On);
    int inCorner = 0, elsewhere = 0;
    const int cornerTop = e.height - tools::BitmapFont::glyphHeight - 4;
    const int cornerRight = tools::BitmapFont::textWidth(PictureDrawer::caption(e), 1) + 4;
    for (int y = 0; y < e.height; ++y)
        for (int x = 0; x < e.width; ++x) {
            Rgba p = plain.at(x, y), q = captioned.at(x, y);
            if (p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a) continue;
            (y >= cornerTop && x < cornerRight ? inCorner : elsewhere) += 1;
        }
    EXPECT_GT(inCorner, 20);
    EXPECT_EQ(elsewhere, 0);
}

TEST(PictureDrawer, CaptionsNameThePictureAndFrameWhereTheyFit) {
    struct Case {
        const char* name;
        int w, h;
        const char* caption;
    } cases[] = {
        {"dong_18-2.png", 80, 70, "d18-2"},
        {"btn_plag_30_1.png", 180, 80, "b30_1"},
        {"dong_yun_43-1.png", 240, 110, "dyun_43-1"},
        {"jingduBtnSelected.png", 80, 80, "jBS"},
        {"4_point_1.png", 10, 10, ""},  // too small to carry one
        {"dong_21_1.png", 40, 30, ""},  // a leaf: the caption would hide it
        {"dong_58_1.png", 70, 50, "d58_1"},
        {"btn_plag_13-3.png", 30, 120, ""},  // too narrow for its text
    };
    for (const auto& c : cases) {
        ImageEntry e{c.name, c.w, c.h, "leaf", "test", 1};
        EXPECT_EQ(PictureDrawer::caption(e), c.caption) << c.name;
    }
}

// The title, the banner and the two labelled buttons carry their words in the label face:
// drawn with it, they differ from the Latin lettering where the word goes, and nowhere else
// is anything left out.
TEST(PictureDrawer, WordsInThePicturesAreDrawnInTheLabelFace) {
    if (!labelFace()) GTEST_SKIP() << "no CJK face (fonts-noto-cjk) to draw the words in";
    for (const char* name :
         {"dong_4-1.png", "dong_20-1.png", "btn_plag_3-1.png", "btn_plag_30_1.png"}) {
        SCOPED_TRACE(name);
        Canvas chinese =
            PictureDrawer::draw(entry(name), PictureDrawer::Captions::Off, labelFace());
        Canvas latin = PictureDrawer::draw(entry(name));
        EXPECT_GT(differingPixels(chinese, latin), 100);
        EXPECT_NEAR(look(chinese).solidShare, look(latin).solidShare, 0.02);
    }
}
