// UTF-8 to and from Java's UTF-16, which the bridge uses instead of JNI's modified UTF-8.
#if PRIMER_HAVE_JNI

#include "platform/jni/JniStrings.h"

#include <gtest/gtest.h>

namespace {

TEST(JniStrings, Utf8BecomesUtf16AndBackWithBadBytesReplaced) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
        std::string back;  // what the UTF-16 turns back into
    } cases[] = {
        {"record", u"record", "record"},
        {"四支", u"四支", "四支"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {"\xF0\x9F\x8E\xB5", u"\U0001F3B5", "\xF0\x9F\x8E\xB5"},    // outside the BMP
        {"\xE4\xB8", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // cut short
        {"\xC0\xAF", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},  // overlong "/"
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
        {"\xFFz", u"\uFFFDz", "\xEF\xBF\xBDz"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(jni::utf16FromUtf8(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(jni::utf8FromUtf16(c.utf16), c.back) << c.utf8;
    }
    // A lone surrogate from Java is not passed on as such.
    EXPECT_EQ(jni::utf8FromUtf16(std::u16string(1, char16_t(0xD800)) + u"x"), "\xEF\xBF\xBDx");
}

}  // namespace

#endif  // PRIMER_HAVE_JNI
