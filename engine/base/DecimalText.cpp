/*
 * Writes floats as their shortest text and reads numbers back, through std::to_chars and
 * std::from_chars where the library announces them and through printf and strtod elsewhere. The C
 * library forms are compiled in both cases, so they can be called directly. The readers succeed
 * only when the whole text was used.
 */
#include "engine/base/DecimalText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

#if defined(__cpp_lib_to_chars)

std::string DecimalText::shortest(float value) {
    char buf[32];
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

bool DecimalText::read(std::string_view text, float& out) {
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    // `out` counts only when this returns true: for "1.5x" from_chars has already stored 1.5 when
    // the end check fails.
    return r.ec == std::errc() && r.ptr == end;
}

bool DecimalText::read(std::string_view text, double& out, bool fixed) {
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out,
                             fixed ? std::chars_format::fixed : std::chars_format::general);
    return r.ec == std::errc() && r.ptr == end;
}

#else

std::string DecimalText::shortest(float value) {
    return shortestByPrintf(value);
}

bool DecimalText::read(std::string_view text, float& out) {
    return readByStrtod(text, out);
}

bool DecimalText::read(std::string_view text, double& out, bool fixed) {
    return readByStrtod(text, out, fixed);
}

#endif

std::string DecimalText::shortestByPrintf(float value) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    std::string sign = std::signbit(value) ? "-" : "";
    if (value == 0) return sign + "0";
    // The fewest significant digits that read back as the same float; printf rounds to
    // the nearest, so no other text of that many digits is closer.
    char buf[48];
    // Nine significant digits are enough to tell any two floats apart, so the loop ends on a
    // match: 0.75 fails as 8e-01 and stops at 7.5e-01.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*e", digits - 1, double(std::fabs(value)));
        if (std::strtof(buf, nullptr) == std::fabs(value)) break;
    }
    std::string e(buf);
    // Splits the text into bare digits and a power of ten: 7.5e-01 becomes "75" and -1.
    std::size_t at = e.find('e');
    std::string mantissa = e.substr(0, at);
    int exponent = std::atoi(e.c_str() + at + 1);
    std::string digits;
    for (char c : mantissa)
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    scientific += exp;

    std::string fixed;
    auto n = int(digits.size());
    if (exponent >= 0) {
        if (n <= exponent + 1) {
            // A whole number: of the texts this long that read back the same, to_chars
            // writes the one nearest the value, which is the value itself.
            std::snprintf(buf, sizeof buf, "%.0f", double(std::fabs(value)));
            fixed = buf;
        } else {
            // The point goes after exponent + 1 digits: for 12.5, "125" with exponent 1 gives
            // "12.5".
            fixed = digits.substr(0, std::size_t(exponent + 1)) + "." +
                    digits.substr(std::size_t(exponent + 1));
        }
    } else {
        // 0.05 has exponent -2, so one zero goes between the point and the digit.
        fixed = "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    }
    // 10000 ties with 1e+04 at five characters and stays fixed; 100000 is longer than 1e+05 and
    // goes scientific.
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

bool DecimalText::readByStrtod(std::string_view text, double& out, bool fixed) {
    if (text.empty() || text.size() > 400) return false;
    char first = text.front();
    bool digitFirst = (first >= '0' && first <= '9') || first == '.';
    // A lone "-" is refused, and so is a leading space or '+', which strtod by itself would
    // accept.
    bool signed_ = first == '-' && text.size() > 1;
    // from_chars reads "inf" and "nan" in every format, and no hexadecimal without being
    // told to; strtod would take "0x10".
    if (!(digitFirst || signed_) && !(first == 'i' || first == 'n' || first == 'I' || first == 'N'))
        return false;
    for (char c : text)
        if (c == 'x' || c == 'X' || c == 'p' || c == 'P' || (fixed && (c == 'e' || c == 'E')))
            return false;
    std::string copy(text);
    char* end = nullptr;
    errno = 0;
    double v = std::strtod(copy.c_str(), &end);
    // Refuses a tail such as "1.5 " and also a zero byte inside the text, where strtod stops
    // early.
    if (end != copy.c_str() + copy.size()) return false;
    // ERANGE alone is not a failure, as strtod may set it for a tiny nonzero result that is still
    // usable.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return false;
    out = v;
    return true;
}

bool DecimalText::readByStrtod(std::string_view text, float& out) {
    // The double pass applies the syntax rules; strtof then checks the narrower range, so "1e39"
    // passes the first and fails the second. The text "inf" makes `probe` infinite and is let
    // through.
    double probe = 0;
    if (!readByStrtod(text, probe, false)) return false;
    std::string copy(text);
    errno = 0;
    float v = std::strtof(copy.c_str(), nullptr);
    if (errno == ERANGE && (std::isinf(v) || v == 0) && !std::isinf(probe)) return false;
    out = v;
    return true;
}

}  // namespace engine
