// The reading screen's text box in a window: CJK text in the Kai face that stands in for
// the app's own font, drawn only inside the box's window.
#if PRIMER_HAVE_DESKTOP

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/DirectoryAssets.h"
#include "platform/desktop/FontLocator.h"
#include "screens/reading/JingDu.h"
#include "tests/platform/desktop/DesktopTestKit.h"

using namespace desktoptest;

namespace {

const std::string kLine = "一东二冬三江四支五微六鱼七虞八奇九佳十灰";

TEST(ReadingFont, TheAppsKaiFontNameFindsAFreeKaiFaceWithTheGlyphs) {
    EXPECT_EQ(desktop::FontLocator::familyFor("fzkt.TTF"), "AR PL UKai CN");
    EXPECT_EQ(desktop::FontLocator::familyFor("HiraKakuProN-W3"), "HiraKakuProN-W3");
    EXPECT_EQ(desktop::FontLocator::familyFor("Other.otf"), "Other");

    engine::DirectoryAssets none({"/nonexistent"});
    desktop::FontLocator fonts(none);
    auto face = fonts.find("fzkt.TTF", kLine + "，。？");
    ASSERT_TRUE(face);
    // scripts/deps.sh installs the free Kai face.
    EXPECT_NE(face->file.find("ukai"), std::string::npos) << face->file;
    ASSERT_EQ(TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFontIndex(face->file.c_str(), 25, face->index);
    ASSERT_NE(font, nullptr) << face->file;
    for (char32_t c : desktop::FontLocator::codePoints(kLine + "，。？"))
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, Uint32(c))) << std::hex << unsigned(c);
    TTF_CloseFont(font);
    TTF_Quit();
}

TEST(ReadingText, ALongPassageIsDrawnInsideTheTextWindowOnly) {
    // The demo pack with one long passage in place of its texts.
    TempDir dir;
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(PRIMER_TEST_ASSETS))
        if (entry.path().filename() != "lrc.plist")
            fs::create_symlink(entry.path(), fs::path(dir.path()) / entry.path().filename());
    std::string passage;
    for (int i = 0; i < 30; ++i) passage += kLine + "\n";
    std::ofstream(dir.path("lrc.plist"))
        << "<plist><array><string>" << passage << "</string></array></plist>";

    RecordingTrace trace;
    auto platform = offscreen(dir.path(), 1024, 768, &trace);
    ASSERT_TRUE(platform);
    engine::Engine& e = platform->engine();
    e.settings().setFloat("WIDTH", 1);
    e.settings().setFloat("HEIGHT", 1);
    e.settings().setInt("SELECTINGDEX", 0);
    e.director().runWithScene(primer::JingDu::scene(e));
    platform->advance(1.0f / 60);
    auto* screen = dynamic_cast<primer::JingDu*>(e.director().runningScene()->children()[0].get());
    ASSERT_NE(screen, nullptr);

    // The same frame with and without the label: what differs is the text.
    SDL_Surface* with = SDL_DuplicateSurface(drawAndCapture(*platform));
    screen->textLabel()->setVisible(false);
    SDL_Surface* without = drawAndCapture(*platform);
    ASSERT_TRUE(with && without);
    // The window: x 187 to 837, y 350 to 650 from the bottom, that is 118 to 418 in view rows.
    int inside = 0, outside = 0;
    for (int y = 0; y < 768; y += 2)
        for (int x = 0; x < 1024; x += 2) {
            if (near(pixel(with, x, y), pixel(without, x, y), 8)) continue;
            bool inWindow = x >= 187 && x < 837 && y >= 118 && y < 418;
            ++(inWindow ? inside : outside);
        }
    SDL_FreeSurface(with);
    EXPECT_GT(inside, 2000) << "the text is drawn in its window";
    EXPECT_EQ(outside, 0) << "and nowhere else, though the label reaches below it";
}

}  // namespace

#endif
