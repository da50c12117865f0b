/*
 * Cuts a passage's UTF-8 text into lines and counts the spoken characters in a line. Text holding
 * a newline is cut only at newlines; otherwise each mark in kStops closes a line and stays at its
 * end. Either way the pieces go through one helper that trims them and drops the blank ones, so
 * text with nothing but whitespace yields no lines.
 */
#include "practice/PassageLines.h"

#include <array>
#include <cctype>
#include <string_view>

namespace practice {

namespace {

constexpr std::array<std::string_view, 5> kStops = {"，", "。", "；", "！", "？"};
constexpr std::array<std::string_view, 12> kPunctuation = {"，", "。", "；", "！", "？", "、",
                                                           "：", "“",  "”",  "‘",  "’",  "…"};

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

void keep(std::vector<std::string>& lines, const std::string& line) {
    std::string t = trimmed(line);
    if (!t.empty()) lines.push_back(std::move(t));
}

}  // namespace

std::vector<std::string> PassageLines::split(const std::string& text) {
    std::vector<std::string> lines;
    if (text.find('\n') != std::string::npos) {
        std::size_t from = 0;
        for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
            keep(lines, text.substr(from, at - from));
        // The tail after the last newline; when the text ends in one, from equals text.size(),
        // substr gives an empty string and keep drops it.
        keep(lines, text.substr(from));
        return lines;
    }
    std::string line;
    for (std::size_t i = 0; i < text.size();) {
        bool stop = false;
        for (std::string_view s : kStops)
            if (std::string_view(text).substr(i, s.size()) == s) {
                line += s;
                i += s.size();
                stop = true;
                break;
            }
        if (stop) {
            keep(lines, line);
            line.clear();
        } else {
            // Going byte by byte cannot match a stop inside another character, since UTF-8 lead
            // bytes never occur as continuation bytes.
            line += text[i++];
        }
    }
    keep(lines, line);
    return lines;
}

int PassageLines::syllables(const std::string& line) {
    int n = 0;
    for (std::size_t i = 0; i < line.size();) {
        bool punctuation = false;
        for (std::string_view p : kPunctuation)
            if (std::string_view(line).substr(i, p.size()) == p) {
                i += p.size();
                punctuation = true;
                break;
            }
        if (punctuation) continue;
        const unsigned char c = static_cast<unsigned char>(line[i]);
        // The lead byte gives the code point's length: 雪 starts with 0xE9, so it is stepped over
        // as 3 bytes and counted once.
        const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (c > ' ' && !(c < 0x80 && std::ispunct(c))) ++n;
        i += length;
    }
    return n;
}

}  // namespace practice
