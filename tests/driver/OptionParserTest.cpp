/*
 * Calls the command-line parser and the default settings path directly, without starting a
 * process. A parse takes the arguments without a program name, fills an Options object and returns
 * false with a message when it refuses them. The good cases check the fields after a parse, while
 * the bad ones run through one table of argument lists and expected message openings. Each parse
 * of the table gets a new Options and a new error string, so no row can pass on what an earlier
 * one left.
 */
#include <gtest/gtest.h>

#include "app/design/PrimerNumbers.h"
#include "driver/Options.h"

using driver::OptionParser;
using driver::Options;

TEST(OptionParser, DefaultsWithoutArguments) {
    Options o;
    std::string error;
    ASSERT_TRUE(OptionParser().parse({}, o, error));
    EXPECT_FALSE(o.headless);
    EXPECT_EQ(o.width, 1024);
    EXPECT_EQ(o.height, 768);
    // The size alone cannot tell a default from a request for 1024x768; this flag can.
    EXPECT_FALSE(o.sizeGiven);
    EXPECT_EQ(o.seed, 1u);
    EXPECT_TRUE(o.tracePath.empty());
    EXPECT_TRUE(o.assetDir.empty());
    EXPECT_TRUE(o.settingsPath.empty());
    EXPECT_TRUE(o.scriptPath.empty());
    EXPECT_EQ(o.scene, 0);
}

TEST(OptionParser, ReadsEveryFlagInBothSpellings) {
    Options o;
    std::string error;
    // A value may come as the next argument or after an equals sign. 4294967295 is the largest
    // 32-bit unsigned number, the top of the seed's range, and a lone "-" must pass as the trace's
    // value although it starts like a flag.
    ASSERT_TRUE(OptionParser().parse(
        {"--headless", "--size", "800x480", "--assets=/a", "--settings", "/s", "--seed",
         "4294967295", "--script=x.txt", "--trace", "-", "--help", "--scene", "3"},
        o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 480);
    EXPECT_TRUE(o.sizeGiven);
    EXPECT_EQ(o.assetDir, "/a");
    EXPECT_EQ(o.settingsPath, "/s");
    EXPECT_EQ(o.seed, 4294967295u);
    EXPECT_EQ(o.scriptPath, "x.txt");
    EXPECT_EQ(o.tracePath, "-");
    EXPECT_TRUE(o.help);
    EXPECT_EQ(o.scene, 3);

    Options shortHelp;
    ASSERT_TRUE(OptionParser().parse({"-h"}, shortHelp, error)) << error;
    EXPECT_TRUE(shortHelp.help);
}

TEST(OptionParser, RejectsBadFlagsAndValuesWithOneClearLine) {
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // The scene layers' range as the app has it, so that one more layer needs no edit here.
    const std::string last = std::to_string(primer::PrimerNumbers::kSceneLayers);
    // The smallest number above the range 1 to kSceneLayers, so the upper end is tested exactly.
    const std::string past = std::to_string(primer::PrimerNumbers::kSceneLayers + 1);
    // A flag is not swallowed as the value of the one before it, and a number too long for any
    // integer type gets the ordinary size message.
    const Case cases[] = {
        {{"--bogus"}, "unknown flag --bogus"},
        {{"-x"}, "unknown flag -x"},
        {{"script.txt"}, "unexpected argument \"script.txt\""},
        {{"--size"}, "--size needs a value: --size WxH"},
        {{"--script", "--headless"}, "--script needs a value: --script FILE"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--size", "800"}, "--size expects WxH"},
        {{"--size", "0x480"}, "--size expects WxH"},
        {{"--size", "800x"}, "--size expects WxH"},
        {{"--size", "800X480"}, "--size expects WxH"},
        {{"--size", "-800x480"}, "--size expects WxH"},
        {{"--size", "800x480x2"}, "--size expects WxH"},
        {{"--size", "16385x480"}, "--size expects WxH"},
        {{"--size", "99999999999999999999x1"}, "--size expects WxH"},
        {{"--seed", "-1"}, "--seed expects a whole number from 0 to 4294967295, not \"-1\""},
        {{"--seed", "4294967296"}, "--seed expects a whole number"},
        {{"--seed", "1.5"}, "--seed expects a whole number"},
        {{"--trace="}, "--trace needs a non-empty value"},
        {{"--scene", "0"}, "--scene expects a scene number from 1 to " + last + ", not \"0\""},
        {{"--scene", past}, "--scene expects a scene number"},
        {{"--scene", "two"}, "--scene expects a scene number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.front());
        Options o;
        std::string error;
        EXPECT_FALSE(OptionParser().parse(c.args, o, error));
        // Searching backwards from position 0 can only match at the very start, so this is a
        // prefix test and a row may give just the opening of its message.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
}

// Only an absolute config folder counts. A null, empty or relative one falls back to .config in
// the home folder, and without an absolute home the result is empty.
TEST(OptionParser, DefaultSettingsFileFollowsTheConfigFolderConvention) {
    using driver::defaultSettingsPath;
    EXPECT_EQ(defaultSettingsPath("/x/cfg", "/home/u"), "/x/cfg/primer/settings");
    EXPECT_EQ(defaultSettingsPath(nullptr, "/home/u"), "/home/u/.config/primer/settings");
    EXPECT_EQ(defaultSettingsPath("", "/home/u"), "/home/u/.config/primer/settings");
    EXPECT_EQ(defaultSettingsPath("rel/cfg", "/home/u"), "/home/u/.config/primer/settings");
    EXPECT_EQ(defaultSettingsPath(nullptr, nullptr), "");
    EXPECT_EQ(defaultSettingsPath(nullptr, "relative"), "");
}
