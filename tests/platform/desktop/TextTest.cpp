// Labels through SDL_ttf and the font lookup: asset files first, then fontconfig by the
// label's own characters.
#if PRIMER_HAVE_DESKTOP

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/DirectoryAssets.h"
#include "platform/desktop/FontLocator.h"
#include "tests/platform/desktop/DesktopTestKit.h"

using namespace desktoptest;
using desktop::FontLocator;

namespace {

const char* kChapters = "一东二冬三江四支五微六鱼七虞八奇九佳十灰";

// Ink (alpha) of a rendered label, row by row and column by column.
struct Ink {
    explicit Ink(SDL_Surface* s) : surface(s) {}
    int alpha(int x, int y) const {
        Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) +
                                                   y * surface->pitch)[x];
        return int(p >> 24);  // ARGB8888
    }
    bool row(int y) const {
        for (int x = 0; x < surface->w; ++x)
            if (alpha(x, y) > 64) return true;
        return false;
    }
    int firstColumn() const {
        for (int x = 0; x < surface->w; ++x)
            for (int y = 0; y < surface->h; ++y)
                if (alpha(x, y) > 64) return x;
        return -1;
    }
    // Runs of inked rows: one a line of text.
    int lines() const {
        int n = 0;
        bool inside = false;
        for (int y = 0; y < surface->h; ++y) {
            bool ink = row(y);
            if (ink && !inside) ++n;
            inside = ink;
        }
        return n;
    }
    SDL_Surface* surface;
};

class Text : public ::testing::Test {
  protected:
    void SetUp() override {
        platform = offscreen(dir.path(), 1024, 768, &trace);
        ASSERT_TRUE(platform);
    }
    SDL_Surface* render(const std::string& text, engine::TextStyle style) {
        surfaces.push_back(platform->text().renderSurface(text, style));
        return surfaces.back();
    }
    static engine::TextStyle style(const std::string& font, float size, engine::Size box = {}) {
        engine::TextStyle s;
        s.font = font;
        s.fontSize = size;
        s.box = box;
        s.color = {200, 40, 10};
        return s;
    }
    void TearDown() override {
        for (SDL_Surface* s : surfaces) SDL_FreeSurface(s);
        platform.reset();
    }
    TempDir dir;
    RecordingTrace trace;
    std::unique_ptr<desktop::DesktopPlatform> platform;
    std::vector<SDL_Surface*> surfaces;
};

TEST(FontLookup, AFamilyThisMachineLacksFindsAFaceWithTheGlyphs) {
    engine::DirectoryAssets none({"/nonexistent"});
    FontLocator fonts(none);
    auto face = fonts.find("HiraKakuProN-W3", kChapters);
    ASSERT_TRUE(face);
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFontIndex(face->file.c_str(), 24, face->index);
    ASSERT_NE(font, nullptr) << face->file;
    for (char32_t c : FontLocator::codePoints(kChapters))
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, Uint32(c))) << std::hex << unsigned(c);
    TTF_CloseFont(font);
    TTF_Quit();
    // Asked again for text it covers, the same face comes back.
    EXPECT_EQ(fonts.find("HiraKakuProN-W3", "一东"), face);
}

TEST(FontLookup, AFontFileInTheAssetsWinsWithOrWithoutItsExtension) {
    TempDir dir;
    engine::DirectoryAssets none({"/nonexistent"});
    auto system = FontLocator(none).find("sans-serif", "a");
    ASSERT_TRUE(system);
    std::filesystem::create_symlink(system->file, dir.path("fzkt.TTF"));
    std::filesystem::create_symlink(system->file, dir.path("Other.otf"));
    engine::DirectoryAssets assets({dir.path()});
    FontLocator fonts(assets);
    EXPECT_EQ(fonts.find("fzkt.TTF", kChapters), (desktop::FontFace{"fzkt.TTF", 0, true}));
    EXPECT_EQ(fonts.find("Other", "x"), (desktop::FontFace{"Other.otf", 0, true}));
}

TEST(FontLookup, CodePointsOfUtf8LeaveOutControlsAndBrokenBytes) {
    struct Case {
        std::string text;
        std::vector<char32_t> want;
    } cases[] = {
        {"ab", {'a', 'b'}},
        {"一\n东", {0x4E00, 0x4E1C}},
        {"\xF0\x9F\x98\x80", {0x1F600}},
        {"a\xC3", {'a'}},              // cut short
        {"\x80z", {'z'}},              // a stray continuation byte
        {"\xE4\x41\x41", {'A', 'A'}},  // a lead byte without its continuation
    };
    for (const Case& c : cases) EXPECT_EQ(FontLocator::codePoints(c.text), c.want) << c.text;
}

TEST_F(Text, WrapsInTheBoxLeftAlignedTopFirstAndCutsBelowIt) {
    // Room for five 20-pixel glyphs a line and two and a half lines of 29 pixels.
    SDL_Surface* s = render(kChapters, style("HiraKakuProN-W3", 20, {110, 72}));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 110);
    EXPECT_EQ(s->h, 72);
    Ink ink(s);
    EXPECT_LE(ink.firstColumn(), 3);
    EXPECT_TRUE(ink.row(s->h - 1)) << "the third line is cut off, not left out";
    EXPECT_EQ(ink.lines(), 3);

    // A tall box: the text sits at its top.
    SDL_Surface* tall = render("一东", style("HiraKakuProN-W3", 20, {110, 200}));
    Ink top(tall);
    EXPECT_TRUE(top.row(10));
    EXPECT_FALSE(top.row(100));
}

TEST_F(Text, WithoutABoxTheTextureFitsOneLinePerTextLine) {
    SDL_Surface* one = render("一东二冬", style("HiraKakuProN-W3", 20));
    SDL_Surface* two = render("一东\n二冬", style("HiraKakuProN-W3", 20));
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_NEAR(one->w, 80, 4);
    EXPECT_NEAR(two->w, 40, 4);
    EXPECT_GT(two->h, one->h * 3 / 2);
    EXPECT_EQ(Ink(two).lines(), 2);
}

TEST_F(Text, GlyphsAreDrawnInTheLabelsColour) {
    SDL_Surface* s = render("一", style("HiraKakuProN-W3", 40));
    ASSERT_NE(s, nullptr);
    Ink ink(s);
    int best = 0, bx = 0, by = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            if (ink.alpha(x, y) > best) best = ink.alpha(x, y), bx = x, by = y;
    EXPECT_EQ(best, 255);
    EXPECT_EQ(pixel(s, bx, by), (Rgb{200, 40, 10}));
}

TEST_F(Text, AnUnreadableFontGivesNoTextureAndOneLogLine) {
    std::ofstream(dir.path("broken.ttf")) << "not a font";
    EXPECT_FALSE(platform->text().render("一", style("broken.ttf", 20)));
    EXPECT_FALSE(platform->text().render("二", style("broken.ttf", 20)));
    int lines = 0;
    for (const auto& l : trace.lines) lines += l.rfind("log font unreadable: broken.ttf", 0) == 0;
    EXPECT_EQ(lines, 1);
}

// `a` is the top of `b`, pixel for pixel; the first difference is named.
::testing::AssertionResult isTopOf(SDL_Surface* a, SDL_Surface* b) {
    if (!a || !b) return ::testing::AssertionFailure() << "no surface";
    if (a->w != b->w || a->h > b->h) return ::testing::AssertionFailure() << "sizes differ";
    for (int y = 0; y < a->h; ++y)
        for (int x = 0; x < a->w; ++x)
            if (pixel(a, x, y) != pixel(b, x, y) || Ink(a).alpha(x, y) != Ink(b).alpha(x, y))
                return ::testing::AssertionFailure() << "pixel " << x << "," << y << " differs";
    return ::testing::AssertionSuccess();
}

// In a box only a boxful is laid out, however long the text: one long line, many lines,
// and words that wrap at spaces all draw exactly the top of what a box tall enough for a
// long beginning of the text shows, laid out whole.
TEST_F(Text, ALongTextLaysOutOnlyWhatTheBoxShowsAndDrawsTheSame) {
    auto repeat = [](const std::string& piece, int times) {
        std::string out;
        for (int i = 0; i < times; ++i) out += piece;
        return out;
    };
    const struct {
        const char* name;
        std::string piece;
    } cases[] = {
        {"one line", kChapters}, {"many lines", "一东二冬三江\n"}, {"words", "ab abcdefghijkl "}};
    const engine::TextStyle boxed = style("HiraKakuProN-W3", 20, {110, 72});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = repeat(c.piece, 60000);  // about a megabyte
        const std::string beginning = repeat(c.piece, 100);
        std::size_t laid = platform->text().laidOut(text, boxed);
        EXPECT_LT(laid, beginning.size() / 4) << "a few rows, not the whole text";
        const engine::TextStyle tall = style("HiraKakuProN-W3", 20, {110, 20000});
        ASSERT_EQ(platform->text().laidOut(beginning, tall), beginning.size());
        EXPECT_TRUE(isTopOf(render(text, boxed), render(beginning, tall)));
        EXPECT_FALSE(platform->text().fitsBox(text, boxed));
    }
    // Without a box everything is laid out.
    const std::string lines = repeat("一东\n", 1000);
    EXPECT_EQ(platform->text().laidOut(lines, style("HiraKakuProN-W3", 20)), lines.size());
}

TEST_F(Text, EmptyTextIsABlankTextureOfTheBox) {
    auto t = platform->text().render("", style("HiraKakuProN-W3", 20, {50, 30}));
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 50);
    EXPECT_EQ(t->height(), 30);
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
