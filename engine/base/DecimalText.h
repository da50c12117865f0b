#pragma once

#include <string>
#include <string_view>

namespace engine {

// Decimal text of floating-point numbers, as std::to_chars and std::from_chars write and
// read it, also where the standard library lacks their floating-point forms (the browser
// build's): then the C library's printf and strtod do it, held to the same rules.
struct DecimalText {
    // The shortest text that reads back as the same float, in the C locale: fixed or
    // scientific, whichever is shorter (fixed on a tie): 1, 0.75, 1.0416666, 1e+06.
    static std::string shortest(float value);
    // The whole text as a number: no leading space or '+', no hexadecimal, nothing after
    // it, within the type's range. `fixed`: no exponent either.
    [[nodiscard]] static bool read(std::string_view text, float& out);
    [[nodiscard]] static bool read(std::string_view text, double& out, bool fixed = false);

    // The C library's forms, which stand in where the standard library has none (tested
    // against it where it has them).
    static std::string shortestByPrintf(float value);
    [[nodiscard]] static bool readByStrtod(std::string_view text, double& out, bool fixed);
    [[nodiscard]] static bool readByStrtod(std::string_view text, float& out);
};

}  // namespace engine
