/*
 * Converts text by way of code points: decodeUtf8() feeds the UTF-16 side, and appendUtf8() writes
 * what the surrogate pairs were joined into. The two JNI functions wrap these conversions, so Java
 * only exchanges UTF-16 units with this code.
 */
#include "platform/jni/JniStrings.h"

namespace jni {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at text[i], and how many bytes it took (at least one).
char32_t decodeUtf8(std::string_view text, std::size_t i, std::size_t& length) {
    auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char c = byte(i);
    length = 1;
    if (c < 0x80) return c;
    // The lead byte's high bits give the length, and 0 marks a byte that can't lead. E4 BD A0 has
    // n = 3, keeps 4 from the lead, then goes through 0x13D to 0x4F60.
    std::size_t n = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > text.size()) return kReplacement;
    char32_t cp = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) {
        // Length is still 1 here, so decoding resumes at the very next byte: C3 28 gives U+FFFD
        // and then "(".
        if ((byte(i + k) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (byte(i + k) & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    static const char32_t least[] = {0, 0, 0x80, 0x800, 0x10000};
    // Indexed by sequence length: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
    if (cp < least[n] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return kReplacement;
    length = n;
    return cp;
}

void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string utf16FromUtf8(std::string_view utf8) {
    std::u16string out;
    // Enough for any input, as no byte yields more than one unit.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t length = 1;
        char32_t cp = decodeUtf8(utf8, i, length);
        i += length;
        if (cp < 0x10000) {
            out += char16_t(cp);
        } else {
            // U+1F600 leaves 0xF600, which splits into D83D and DE00.
            cp -= 0x10000;
            out += char16_t(0xD800 + (cp >> 10));
            out += char16_t(0xDC00 + (cp & 0x3FF));
        }
    }
    return out;
}

std::string utf8FromUtf16(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        char32_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // The increment consumes the low half, so the loop doesn't meet it again as a lone
            // surrogate.
            u = 0x10000 + ((u - 0xD800) << 10) + (utf16[++i] - 0xDC00);
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            u = kReplacement;
        }
        appendUtf8(out, u);
    }
    return out;
}

jstring newJavaString(JNIEnv* env, std::string_view utf8) {
    std::u16string text = utf16FromUtf8(utf8);
    static_assert(sizeof(jchar) == sizeof(char16_t));
    // The length is passed along, so a U+0000 inside the text doesn't end it.
    return env->NewString(reinterpret_cast<const jchar*>(text.data()), jsize(text.size()));
}

std::string fromJavaString(JNIEnv* env, jstring text) {
    if (!text) return {};
    std::u16string chars(std::size_t(env->GetStringLength(text)), u'\0');
    env->GetStringRegion(text, 0, jsize(chars.size()), reinterpret_cast<jchar*>(chars.data()));
    return utf8FromUtf16(chars);
}

}  // namespace jni
