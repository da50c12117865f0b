/*
 * Parses manifest text from string streams and checks both outcomes: the entries that good text
 * yields and the message that bad text leaves in the error string. An entry line has three fields
 * split by bars: file name, recipe and description. Each text gets its own SoundManifest, so no
 * name or line count carries over from one case to the next.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "tools/SoundManifest.h"

using tools::SoundEntry;
using tools::SoundManifest;

TEST(SoundManifest, ReadsTheThreeRecipes) {
    std::istringstream in(
        "# comment\n"
        "\n"
        "btn_click.ogg | sox synth 0.06 square 1400 fade q 0.002 0.06 0.04 | button click\n"
        "app_bg.ogg    | tune 0.3 pluck E4 - F#5 Bb3 | looping tune\n"
        "7.ogg         | recite 7 | recitation of passage 7\n");
    SoundManifest m;
    std::string error;
    ASSERT_TRUE(m.parse(in, error)) << error;
    ASSERT_EQ(m.entries().size(), 3u);
    const auto& click = m.entries()[0];
    EXPECT_EQ(click.name, "btn_click.ogg");
    EXPECT_EQ(click.recipe, SoundEntry::Recipe::Sox);
    EXPECT_EQ(click.args.front(), "synth");
    // The recipe word is not an argument: ten words stand between the bars, sox picks the recipe,
    // and the nine from synth to 0.04 remain.
    EXPECT_EQ(click.args.size(), 9u);
    EXPECT_EQ(click.description, "button click");
    EXPECT_EQ(click.line, 3);
    EXPECT_EQ(m.entries()[1].recipe, SoundEntry::Recipe::Tune);
    // Note length, wave and four note places: the lone dash counts as an argument too.
    EXPECT_EQ(m.entries()[1].args.size(), 6u);
    EXPECT_EQ(m.entries()[2].recipe, SoundEntry::Recipe::Recite);
    EXPECT_EQ(m.entries()[2].passage(), 7);
}

// Recipe words become sox arguments: anything that could name a file or is not a plain
// effect word is refused.
TEST(SoundManifest, RejectsBadLinesNamingTheLine) {
    struct Case {
        const char* line;
        const char* why;
    } cases[] = {
        {"a.ogg sox synth 1 sine 440 no bars", "expected"},
        {"../a.ogg | sox synth 1 sine 440 | escapes", "plain"},
        {"a.wav | sox synth 1 sine 440 | wrong type", "plain"},
        {"a.ogg | | no recipe", "recipe"},
        {"a.ogg | sox synth 1 sine 440 |", "description"},
        {"a.ogg | play 1 | unknown", "unknown recipe"},
        {"a.ogg | sox vol 0.5 | not from synth", "starts with synth"},
        {"a.ogg | sox synth 1 sine 440 /etc/passwd | a path", "plain sox word"},
        {"a.ogg | sox synth 1 sine 440 noiseprof p | writes a file", "not allowed"},
        {"a.ogg | sox synth 1 sine 440 $(id) | shell", "plain sox word"},
        {"a.ogg | tune 0.3 pluck | no notes", "tune needs"},
        {"a.ogg | tune x pluck C4 | bad length", "seconds"},
        {"a.ogg | tune 9 pluck C4 | too long", "seconds"},
        {"a.ogg | tune 0.3 organ C4 | bad wave", "wave"},
        {"a.ogg | tune 0.3 pluck H4 | bad note", "not a note"},
        {"a.ogg | recite | no index", "one passage index"},
        {"a.ogg | recite -1 | negative", "one passage index"},
        {"a.ogg | recite 1 2 | two", "one passage index"},
    };
    for (const auto& c : cases) {
        std::istringstream in(std::string("ok.ogg | recite 0 | fine\n") + c.line + "\n");
        SoundManifest m;
        std::string error;
        EXPECT_FALSE(m.parse(in, error)) << c.line;
        EXPECT_NE(error.find("line 2"), std::string::npos) << c.line << ": " << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.line << ": " << error;
    }
}

TEST(SoundManifest, RejectsADuplicateName) {
    // Recipe and description differ between the two lines, so the name alone makes the duplicate,
    // and the error points at the second use.
    std::istringstream in("a.ogg | recite 0 | one\na.ogg | recite 1 | again\n");
    SoundManifest m;
    std::string error;
    EXPECT_FALSE(m.parse(in, error));
    EXPECT_NE(error.find("line 2: listed twice"), std::string::npos) << error;
}
