/*
 * Checks the printf and strtod forms of DecimalText against the standard library: to_chars and
 * from_chars give the wanted result, so no expected text or number is written by hand. Writing is
 * compared over chosen edge values and random bit patterns; reading over valid, malformed and
 * out-of-range texts, as double, as float and in fixed notation. The tests themselves therefore
 * need a library that has the floating-point forms of both functions.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/base/DecimalText.h"

using engine::DecimalText;

namespace {

std::string toChars(float v) {
    // 32 bytes are ample for the shortest text of a float. to_chars writes no terminating zero, so
    // the returned end pointer sets the string's length.
    char buf[32];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// Where the standard library lacks floating-point to_chars (the browser build), printf
// writes the numbers: the same text as to_chars, for every kind of float.
TEST(DecimalText, PrintfFormWritesWhatToCharsWrites) {
    std::vector<float> values = {0.0f,
                                 -0.0f,
                                 1,
                                 512,
                                 1000,
                                 1024,
                                 0.75f,
                                 0.78125f,
                                 800.0f / 768.0f,
                                 1e6f,
                                 1.5e-7f,
                                 123456789.0f,
                                 0.1f,
                                 -3.25f,
                                 1e-45f,
                                 std::numeric_limits<float>::max(),
                                 std::numeric_limits<float>::min(),
                                 100000,
                                 1e7f,
                                 0.0001f,
                                 0.00001f,
                                 22.429688f};
    // The fixed seed gives the same values on each run, so a failure can be repeated. Random bits,
    // unlike random numbers from a range, reach all exponents and both signs.
    std::mt19937 random(7);
    for (int i = 0; i < 20000; ++i) {
        std::uint32_t bits = random();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        // Bits whose exponent is all ones are an infinity or a NaN, which this comparison leaves
        // out.
        if (std::isfinite(f)) values.push_back(f);
    }
    for (float v : values) ASSERT_EQ(DecimalText::shortestByPrintf(v), toChars(v)) << v;
}

// The strtod form reads what from_chars reads, and refuses what it refuses.
TEST(DecimalText, StrtodFormReadsWhatFromCharsReads) {
    for (const char* text :
         {"1",      "-2.5",   "0.78125", "1e+06", "1.5e-07", ".5",    "5.",       "1e400",
          "-1e400", "1e-400", " 1",      "+1",    "0x10",    "1 ",    "",         "-",
          "e5",     "1e",     "inf",     "nan",   "-inf",    "12abc", "1.0416666"}) {
        SCOPED_TRACE(text);
        std::string_view t(text);
        double a = 0, b = 0;
        auto r = std::from_chars(t.data(), t.data() + t.size(), a);
        // A text counts as read only if nothing is left over: from_chars takes 12 from "12abc"
        // without an error but stops at the "a", so the wanted answer is false.
        bool want = r.ec == std::errc() && r.ptr == t.data() + t.size();
        EXPECT_EQ(DecimalText::readByStrtod(t, b, false), want);
        // A NaN is unequal even to itself, so for "nan" only the verdict is compared.
        if (want && !std::isnan(a)) {
            EXPECT_EQ(a, b);
        }
        float fa = 0, fb = 0;
        auto rf = std::from_chars(t.data(), t.data() + t.size(), fa);
        bool wantFloat = rf.ec == std::errc() && rf.ptr == t.data() + t.size();
        EXPECT_EQ(DecimalText::readByStrtod(t, fb), wantFloat);
        if (wantFloat && !std::isnan(fa)) {
            EXPECT_EQ(fa, fb);
        }
        double fixedA = 0, fixedB = 0;
        // Fixed notation knows no exponent: from "1e+06" it reads 1 and stops at the "e", so the
        // text as a whole is refused.
        auto rx = std::from_chars(t.data(), t.data() + t.size(), fixedA, std::chars_format::fixed);
        bool wantFixed = rx.ec == std::errc() && rx.ptr == t.data() + t.size();
        EXPECT_EQ(DecimalText::readByStrtod(t, fixedB, true), wantFixed);
    }
}

}  // namespace
