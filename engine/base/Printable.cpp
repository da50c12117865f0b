#include "engine/base/Printable.h"

#include <cstdint>
#include <cstdio>

namespace engine {

namespace {

// Length of the well-formed UTF-8 sequence of two to four bytes at `at`, or 0 (overlong
// forms, surrogates and values past U+10FFFF are not well formed).
std::size_t multiByteLength(std::string_view s, std::size_t at) {
    auto byte = [&](std::size_t i) { return std::uint8_t(s[i]); };
    std::uint8_t c = byte(at);
    std::size_t n = c >= 0xC2 && c <= 0xDF   ? 2
                    : c >= 0xE0 && c <= 0xEF ? 3
                    : c >= 0xF0 && c <= 0xF4 ? 4
                                             : 0;
    if (n == 0 || at + n > s.size()) return 0;
    for (std::size_t i = 1; i < n; ++i)
        if ((byte(at + i) & 0xC0) != 0x80) return 0;
    std::uint8_t second = byte(at + 1);
    if ((c == 0xE0 && second < 0xA0) || (c == 0xED && second > 0x9F) ||
        (c == 0xF0 && second < 0x90) || (c == 0xF4 && second > 0x8F))
        return 0;
    return n;
}

// The same, except that C1 controls and the invisible byte order mark count as not
// printable: they are shown as bytes too.
std::size_t utf8Length(std::string_view s, std::size_t at) {
    std::size_t n = multiByteLength(s, at);
    if (n == 0) return 0;
    auto byte = [&](std::size_t i) { return std::uint8_t(s[i]); };
    std::uint8_t c = byte(at), second = byte(at + 1);
    std::uint32_t cp = n == 2   ? (std::uint32_t(c & 0x1F) << 6) | (second & 0x3F)
                       : n == 3 ? (std::uint32_t(c & 0x0F) << 12) |
                                      (std::uint32_t(second & 0x3F) << 6) | (byte(at + 2) & 0x3F)
                                : 0x10000;
    if (cp < 0xA0 || cp == 0xFEFF) return 0;
    return n;
}

}  // namespace

std::string printable(std::string_view text, std::size_t limit) {
    std::string out;
    std::size_t i = 0;
    for (; i < text.size() && i < limit;) {
        auto c = std::uint8_t(text[i]);
        if (c >= 0x20 && c < 0x7F && c != '\\') {
            out += char(c);
            ++i;
        } else if (std::size_t n = c >= 0x80 ? utf8Length(text, i) : 0; n && i + n <= limit) {
            out.append(text.substr(i, n));
            i += n;
        } else if (n) {
            break;  // a character that does not fit whole is cut with the rest
        } else {
            const char* named = c == '\n'   ? "\\n"
                                : c == '\t' ? "\\t"
                                : c == '\r' ? "\\r"
                                : c == '\\' ? "\\\\"
                                            : nullptr;
            if (named) {
                out += named;
            } else {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\x%02X", unsigned(c));
                out += buf;
            }
            ++i;
        }
    }
    if (i < text.size()) out += "...";
    return out;
}

std::string quoted(std::string_view text, std::size_t limit) {
    return "\"" + printable(text, limit) + "\"";
}

void appendUtf8(std::string& out, std::string_view text) {
    std::size_t kept = 0;  // text[kept, i) goes out unchanged
    for (std::size_t i = 0; i < text.size();) {
        if (std::uint8_t(text[i]) < 0x80) {
            ++i;
        } else if (std::size_t n = multiByteLength(text, i)) {
            i += n;
        } else {
            out.append(text.substr(kept, i - kept));
            out += "\xEF\xBF\xBD";  // U+FFFD
            kept = ++i;
        }
    }
    out.append(text.substr(kept));
}

}  // namespace engine
