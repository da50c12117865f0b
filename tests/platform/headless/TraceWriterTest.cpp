#include "platform/headless/TraceWriter.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

const std::string R = "\xEF\xBF\xBD";  // U+FFFD

// Details carry outside text: well-formed UTF-8 goes out byte for byte, whatever it holds;
// each byte of a malformed sequence becomes U+FFFD, and nothing else changes.
TEST(TraceWriter, DetailsStayUtf8WithOnlyMalformedBytesReplaced) {
    struct Case {
        const char* name;
        std::string details, written;
    } cases[] = {
        {"ascii", "text=a\\b \"c\"\t", "text=a\\b \"c\"\t"},
        {"CJK", "text=云对雨，雪对风", "text=云对雨，雪对风"},
        {"C1 control and byte order mark", "\xC2\x85\xEF\xBB\xBF", "\xC2\x85\xEF\xBB\xBF"},
        {"four bytes", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        {"stray continuation", "a\x80z", "a" + R + "z"},
        {"cut at the end", "a\xE4\xB8", "a" + R + R},
        {"between characters", "云\xFF对", "云" + R + "对"},
        {"overlong", "\xC0\xAF", R + R},
        {"surrogate", "\xED\xA0\x80", R + R + R},
        {"past U+10FFFF", "\xF4\x90\x80\x80", R + R + R + R},
    };
    for (const Case& c : cases) {
        std::ostringstream out;
        headless::TraceWriter trace(&out);
        trace.event("probe", c.details);
        trace.flush();  // lines go out in blocks, at a frame's end
        EXPECT_EQ(out.str(), "0.000 probe " + c.written + "\n") << c.name;
        ASSERT_EQ(trace.lines().size(), 1u);
        EXPECT_EQ(trace.lines()[0], "0.000 probe " + c.written) << c.name;
    }
}

}  // namespace
