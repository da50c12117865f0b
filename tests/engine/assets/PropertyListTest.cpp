/*
 * Parses property lists whose root is an array of strings, and checks the strings that come out
 * and the message when something is wrong. Two tables of cases feed parse() directly, one for text
 * that must be read exactly and one for faulty input. The last tests go through load(), which
 * fetches the bytes by name from an asset folder first. A failed list still answers strings(), so
 * the faulty cases check both the error and what was kept.
 */
#include "engine/assets/PropertyList.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/DirectoryAssets.h"
#include "tests/support/TempDir.h"

using engine::PropertyList;

namespace {

// Wraps a body in the declaration, doctype and plist element; cases about the root or the prologue
// write their own text instead.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n" +
           body + "\n</plist>\n";
}

struct TextCase {
    // Becomes part of the test's name, where GoogleTest takes only letters, digits and
    // underscores, and must be unique within the suite.
    const char* name;
    std::string bytes;
    std::vector<std::string> strings;
};

class PropertyListText : public ::testing::TestWithParam<TextCase> {};

TEST_P(PropertyListText, ReadsTheStringsAsTheyStand) {
    PropertyList list = PropertyList::parse(GetParam().bytes);
    EXPECT_TRUE(list.ok()) << list.error();
    EXPECT_EQ(list.strings(), GetParam().strings);
}

// The expected strings follow XML's own rules: a CR LF pair or a lone CR becomes one LF, the
// references 20108 (decimal) and 51AC (hex) become 二 and 冬, and inside CDATA "&amp;" stays five
// characters. An empty element counts as an empty string, while a comment between elements adds
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyListText,
    ::testing::Values(
        TextCase{"LineBreaksAndSpacesKept",
                 plist("<array>\n  <string>  早起看天空，\n朝霞一片红。 </string>\n"
                       "  <string>\t</string>\n</array>"),
                 {"  早起看天空，\n朝霞一片红。 ", "\t"}},
        TextCase{
            "CrLfIsOneLineBreak", plist("<array><string>a\r\nb\rc</string></array>"), {"a\nb\nc"}},
        TextCase{"ByteOrderMark",
                 "\xEF\xBB\xBF" + plist("<array><string>一东</string></array>"),
                 {"一东"}},
        TextCase{"EntitiesAndCharacterReferences",
                 plist("<array><string>&lt;&amp;&gt;&quot;&apos;&#20108;&#x51AC;</string></array>"),
                 {"<&>\"'二冬"}},
        TextCase{"CdataJoinsTheTextAroundIt",
                 plist("<array><string>a<![CDATA[<b>&amp;]]>c</string></array>"),
                 {"a<b>&amp;c"}},
        TextCase{"EmptyStringsBothWays",
                 plist("<array><string/><string></string><!-- c --><string>x</string></array>"),
                 {"", "", "x"}},
        TextCase{"EmptyArray", plist("<array/>"), {}},
        TextCase{
            "NoDeclarationNorDoctype", "<plist><array><string>x</string></array></plist>", {"x"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    std::string bytes;
    std::string error;  // the start of the message
    std::vector<std::string> strings;
};

class PropertyListBad : public ::testing::TestWithParam<BadCase> {};

TEST_P(PropertyListBad, SaysWhatIsWrongAndKeepsWhatItCould) {
    PropertyList list = PropertyList::parse(GetParam().bytes);
    EXPECT_FALSE(list.ok());
    // Only the start is compared, so a case need not spell out the rest of the message. A message
    // shorter than expected is safe for substr and simply fails to match.
    EXPECT_EQ(list.error().substr(0, GetParam().error.size()), GetParam().error) << list.error();
    EXPECT_EQ(list.strings(), GetParam().strings);
}

// The truncated case keeps 120 characters, which end inside the doctype, before the array opens,
// so no strings are expected. In the last case elements 1 and 3 are not strings: the message names
// the first and counts the other, and each leaves an empty string so that "c" stays at index 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, PropertyListBad,
    ::testing::Values(
        BadCase{"Empty", "", "not XML: ", {}},
        BadCase{"NotXml", "just some words", "not XML: ", {}},
        BadCase{"Truncated",
                plist("<array><string>a</string><string>b").substr(0, 120),
                "not XML: ",
                {}},
        BadCase{
            "RootNotPlist", "<array><string>a</string></array>", "the root element is <array>", {}},
        BadCase{"RootValueNotArray",
                plist("<dict><key>a</key><string>b</string></dict>"),
                "the root value is <dict>",
                {}},
        BadCase{"NoValue", plist(""), "the plist holds no value", {}},
        BadCase{"NonStringsKeepTheIndices",
                plist("<array><string>a</string><integer>7</integer><string>c</string>"
                      "<true/></array>"),
                "element 1 is <integer>, not <string> (and 1 more",
                {"a", "", "c", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PropertyListLoad, ReadsAnAssetByNameAndTellsAMissingOne) {
    testsupport::TempDir dir{"primer-plist"};
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before load() reads it.
    std::ofstream(dir.path("texts.plist"), std::ios::binary)
        << plist("<array><string>甲</string><string>乙</string></array>");
    engine::DirectoryAssets assets({dir.path()});

    PropertyList found = PropertyList::load(assets, "texts.plist");
    EXPECT_TRUE(found.ok()) << found.error();
    EXPECT_EQ(found.strings(), (std::vector<std::string>{"甲", "乙"}));

    PropertyList missing = PropertyList::load(assets, "lrc.plist");
    EXPECT_EQ(missing.error(), "missing or unreadable");
    EXPECT_TRUE(missing.strings().empty());
}

TEST(PropertyListLoad, TheDemoPackHoldsFortyFivePassages) {
    engine::DirectoryAssets assets({PRIMER_TEST_ASSETS});
    PropertyList list = PropertyList::load(assets, "lrc.plist");
    ASSERT_TRUE(list.ok()) << list.error();
    // An ASSERT, because the next line indexes the first string and must not run on an empty list.
    ASSERT_EQ(list.strings().size(), 45u);
    // Compares the first line only; without a line break, find() gives npos and substr takes the
    // whole passage.
    EXPECT_EQ(list.strings()[0].substr(0, list.strings()[0].find('\n')), "早起看天空，");
}

}  // namespace
