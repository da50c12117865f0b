/*
 * Checks how the text of a driver script becomes commands, and how a script that cannot be read is
 * reported. The expected commands are assembled by small setter helpers and compared whole with
 * what the line parser returns. The tests of complete scripts go through the parser that also
 * counts lines and puts file name and line number before a problem. A last test takes the built-in
 * walk at two surface sizes and compares them command by command. The tests share no state, so
 * their order does not matter.
 */
#include <gtest/gtest.h>

#include "app/design/PrimerNumbers.h"
#include "driver/BuiltInWalk.h"
#include "driver/Script.h"

using driver::Command;
using driver::Script;
using driver::ScriptParser;
using K = Command::Kind;

namespace {

// Starts from a default Command and applies the setters from left to right. A field that no setter
// names keeps its default, so the expected value also says what the parser must leave alone.
Command make(K kind, auto&&... set) {
    Command c;
    c.kind = kind;
    (set(c), ...);
    return c;
}
// The setters capture by value because the returned lambda outlives this call's parameters.
auto at(float x, float y) {
    return [=](Command& c) { c.point = {x, y}; };
}
auto to(float x, float y) {
    return [=](Command& c) { c.end = {x, y}; };
}
auto secs(double s) {
    return [=](Command& c) { c.seconds = s; };
}
// Left out where the script line gives no ID: "down 100 200" expects the default touchId, "down
// 100 200 3" expects 3.
auto id(int i) {
    return [=](Command& c) { c.touchId = i; };
}

}  // namespace

TEST(ScriptParser, ReadsEveryCommandForm) {
    struct Case {
        const char* line;
        Command want;
    };
    // Fractions here, such as 0.25, 0.5 and -1.5, are exact in binary, so comparing with == needs
    // no tolerance.
    const Case cases[] = {
        {"wait 2.5", make(K::Wait, secs(2.5))},
        {"wait 0", make(K::Wait, secs(0))},
        {"\twait   .5  ", make(K::Wait, secs(0.5))},
        {"tap 512 384", make(K::Tap, at(512, 384))},
        {"tap -3.5 0.25", make(K::Tap, at(-3.5f, 0.25f))},
        {"down 100 200", make(K::Down, at(100, 200))},
        {"down 100 200 3", make(K::Down, at(100, 200), id(3))},
        {"move 150 200 1", make(K::Move, at(150, 200), id(1))},
        {"up 150 200", make(K::Up, at(150, 200))},
        {"cancel 150 200 2", make(K::Cancel, at(150, 200), id(2))},
        {"drag 600 400 100 400 0.5", make(K::Drag, at(600, 400), to(100, 400), secs(0.5))},
        {"key back", make(K::KeyBack)},
        {"ended play", make(K::Ended, [](Command& c) { c.ended = "play"; })},
        {"ended record", make(K::Ended, [](Command& c) { c.ended = "record"; })},
        {"take a.wav", make(K::Take, [](Command& c) { c.file = "a.wav"; })},
        {"app background", make(K::Background)},
        {"app foreground", make(K::Foreground)},
        {"probe 4/3", make(K::Probe,
                           [](Command& c) {
                               // Tags keep the order in which the path is written: "4/3" gives 4,
                               // then 3.
                               c.tags = {4, 3};
                           })},
        {"probe 10001", make(K::Probe, [](Command& c) { c.tags = {10001}; })},
        {"screenshot out/home.png",
         make(K::Screenshot, [](Command& c) { c.file = "out/home.png"; })},
        {"scene 10", make(K::ShowScene, [](Command& c) { c.scene = 10; })},
        {"wheel 500 300 0 -1.5", make(K::Wheel, at(500, 300),
                                      [](Command& c) {
                                          c.notches = {0, -1.5f};
                                      })},
        {"tap 1 2 # a comment after a command", make(K::Tap, at(1, 2))},
        {"tap 1 2\r", make(K::Tap, at(1, 2))},  // a file saved with CRLF line ends
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Fresh for each line, so nothing set by an earlier case can carry over into the
        // comparison.
        Command got;
        std::string problem;
        // A failed ASSERT leaves the whole test, so the cases after it do not run; the parser's
        // problem text is printed to show why.
        ASSERT_EQ(ScriptParser::parseLine(c.line, got, problem), ScriptParser::LineResult::Command)
            << problem;
        EXPECT_EQ(got, c.want);
    }
}

TEST(ScriptParser, SkipsBlankAndCommentLinesButCountsThem) {
    Script s;
    std::string error;
    ASSERT_TRUE(
        ScriptParser::parse("# title\n\n   \nwait 1\n\t# indented\ntap 1 2", "s.txt", s, error));
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].line, 4);
    EXPECT_EQ(s.commands[1].line, 6);  // the last line needs no line end
}

// Errors are compared as whole strings, so a change of wording in the parser, even "argument"
// against "arguments", has to be made here too.
TEST(ScriptParser, MalformedLineNamesFileLineAndProblem) {
    struct Case {
        std::string text;
        std::string error;
    };
    // The scene layers' range as the app has it, so that one more layer needs no edit here.
    const std::string last = std::to_string(primer::PrimerNumbers::kSceneLayers);
    // The first number above the range; together with "scene 0" it tests both ends.
    const std::string past = std::to_string(primer::PrimerNumbers::kSceneLayers + 1);
    // The number cases are stricter than strtod, which would take "inf", "nan" and "1e3".
    const Case cases[] = {
        {"wait 1\ntapp 1 2\n", "script.txt:2: unknown command \"tapp\""},
        {"TAP 1 2", "script.txt:1: unknown command \"TAP\""},
        {"# c\n\ntap 1", "script.txt:3: tap expects \"X Y\", got 1 argument"},
        {"tap 1 2 3", "script.txt:1: tap expects \"X Y\", got 3 arguments"},
        {"tap x 2", "script.txt:1: bad number \"x\""},
        {"tap 1 2px", "script.txt:1: bad number \"2px\""},
        {"tap inf 2", "script.txt:1: bad number \"inf\""},
        {"tap nan 2", "script.txt:1: bad number \"nan\""},
        {"tap 1e3 2", "script.txt:1: bad number \"1e3\""},
        {"wait", "script.txt:1: wait expects \"S\", got 0 arguments"},
        {"ended stopPlay", "script.txt:1: ended expects play or record, not \"stopPlay\""},
        {"ended", "script.txt:1: ended expects \"play|record\", got 0 arguments"},
        {"take", "script.txt:1: take expects \"FILE.wav\", got 0 arguments"},
        {"take my take.wav", "script.txt:1: take expects \"FILE.wav\", got 2 arguments"},
        {"wait -1", "script.txt:1: wait seconds must be from 0 to 1000000, not \"-1\""},
        {"wait 1000001", "script.txt:1: wait seconds must be from 0 to 1000000, not \"1000001\""},
        {"down 1 2 -1", "script.txt:1: touch ID must be a whole number of 0 or more, not \"-1\""},
        {"move 1 2 1.5", "script.txt:1: touch ID must be a whole number of 0 or more, not \"1.5\""},
        {"up 1", "script.txt:1: up expects \"X Y [ID]\", got 1 argument"},
        {"drag 1 2 3 4", "script.txt:1: drag expects \"X0 Y0 X1 Y1 S\", got 4 arguments"},
        {"drag 1 2 3 4 -0.5", "script.txt:1: drag seconds must be from 0 to 1000000, not \"-0.5\""},
        {"key home", "script.txt:1: unknown key \"home\" (known: back)"},
        {"key", "script.txt:1: key expects \"back\", got 0 arguments"},
        {"app sleep", "script.txt:1: app expects background or foreground, not \"sleep\""},
        {"probe", "script.txt:1: probe expects \"TAG/TAG/...\", got 0 arguments"},
        {"probe 4/", "script.txt:1: probe expects a tag path such as \"4/3\", not \"4/\""},
        {"probe /4", "script.txt:1: probe expects a tag path such as \"4/3\", not \"/4\""},
        {"probe 4//3", "script.txt:1: probe expects a tag path such as \"4/3\", not \"4//3\""},
        {"probe 4/-1", "script.txt:1: probe expects a tag path such as \"4/3\", not \"4/-1\""},
        {"screenshot home.jpg",
         "script.txt:1: screenshot expects a file name ending in .png, not \"home.jpg\""},
        {"screenshot", "script.txt:1: screenshot expects \"FILE.png\", got 0 arguments"},
        {"scene " + past, "script.txt:1: scene expects a scene layer number from 1 to " + last +
                              ", not \"" + past + "\""},
        {"scene 0",
         "script.txt:1: scene expects a scene layer number from 1 to " + last + ", not \"0\""},
        {"wheel 1 2 3", "script.txt:1: wheel expects \"X Y DX DY\", got 3 arguments"},
        {"wheel 1 2 0 down", "script.txt:1: bad number \"down\""},
        {"wait 1\nwait 2\nwait 3\nwait 4\nwait 5\nwait 6\ntapp 1 1\nwait x\n",
         "script.txt:7: unknown command \"tapp\""},  // the first bad line is the one named
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Script s;
        // One command is put in beforehand so that an untouched script can be told from a cleared
        // or partly filled one. Clearing and then filling would leave 0 commands for the one-line
        // cases and 6 for the last case.
        s.commands.resize(1);
        std::string error;
        EXPECT_FALSE(ScriptParser::parse(c.text, "script.txt", s, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(s.commands.size(), 1u);  // nothing of a bad script is handed out
    }
}

TEST(ScriptParser, ByteOrderMarkStartsAScriptOnlyAtItsStart) {
    Script s;
    std::string error;
    ASSERT_TRUE(ScriptParser::parse("\xEF\xBB\xBFwait 1\ntap 1 2\n", "s.txt", s, error)) << error;
    ASSERT_EQ(s.commands.size(), 2u);
    EXPECT_EQ(s.commands[0].kind, K::Wait);
    // The mark is dropped without moving the line count.
    EXPECT_EQ(s.commands[0].line, 1);
    EXPECT_FALSE(ScriptParser::parse("wait 1\n\xEF\xBB\xBFwait 1\n", "s.txt", s, error));
    // On a later line the same three bytes belong to the word, and the error spells them out
    // because they would be invisible if printed as they are.
    EXPECT_EQ(error, "s.txt:2: unknown command \"\\xEF\\xBB\\xBFwait\"");
}

TEST(ScriptParser, OffendingWordIsCutAndEscapedInTheErrorLine) {
    struct Case {
        std::string text;
        std::string word;  // as the error line shows it
    };
    // The case with a NUL passes its length, 7, since a plain literal would end at the NUL. In the
    // last case 47 letters and a three-byte character make 50 bytes; a cut at 48 would split the
    // character, so all of it goes.
    const Case cases[] = {
        {std::string(10'000'000, 'x'), std::string(48, 'x') + "..."},
        {std::string("t\0p 1 2", 7), "t\\x00p"},
        {"tap \x01\x7F\\ 2", "\\x01\\x7F\\\\"},
        {"tap \xFF\xC3 2", "\\xFF\\xC3"},           // not UTF-8
        {"tap \xED\xA0\x80 2", "\\xED\\xA0\\x80"},  // a surrogate, not a character
        {"四支 1 2", "四支"},                       // UTF-8 as it is
        {std::string(47, 'a') + "四", std::string(47, 'a') + "..."},  // no half character
    };
    for (const Case& c : cases) {
        // Traces the short expected word, because the first case's text is ten million characters
        // long.
        SCOPED_TRACE(c.word);
        Script s;
        std::string error;
        ASSERT_FALSE(ScriptParser::parse(c.text, "s.txt", s, error));
        // With a 48-byte cut, the first case's error comes to 78 bytes, however long the word was.
        EXPECT_LT(error.size(), 120u);
        // The quotes are part of the search, so a word cut one letter too late does not match.
        EXPECT_NE(error.find("\"" + c.word + "\""), std::string::npos) << error;
    }
}

TEST(ScriptParser, BuiltInWalkParsesAndScalesToTheSurface) {
    Script full = driver::BuiltInWalk::forSurface(1024, 768);
    // An empty walk would let the loop below pass without checking anything.
    ASSERT_FALSE(full.commands.empty());
    Script small = driver::BuiltInWalk::forSurface(800, 480);
    // Must hold before the loop, which uses one index for both lists.
    ASSERT_EQ(small.commands.size(), full.commands.size());
    for (std::size_t i = 0; i < full.commands.size(); ++i) {
        const Command& a = full.commands[i];
        const Command& b = small.commands[i];
        EXPECT_EQ(b.kind, a.kind);
        EXPECT_EQ(b.seconds, a.seconds);  // time does not scale
        // The factors are 800/1024 = 0.78125 across and 480/768 = 0.625 down, so a point at 512,
        // 384 moves to 400, 240. The float comparison allows for rounding in the scaling.
        EXPECT_FLOAT_EQ(b.point.x, a.point.x * 0.78125f);
        EXPECT_FLOAT_EQ(b.point.y, a.point.y * 0.625f);
        EXPECT_FLOAT_EQ(b.end.x, a.end.x * 0.78125f);
    }
}
