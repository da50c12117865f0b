/*
 * Checks what is made from a finished TakeResult: the stars, the sentence said to the child, the
 * JSON line and the trace text. Small builders make typical results, from a perfect take of four
 * lines to one with no sound, and the tests change single fields from there. A table pairs each
 * result with its stars and sentence, while the two text forms are compared character by
 * character, so a changed field name, order or rounding fails.
 */
#include "practice/TakeResult.h"

#include <gtest/gtest.h>

using practice::LineResult;
using practice::PaceBand;
using practice::TakeResult;

namespace {

// A heard take of four lines, every one read, at `band`.
TakeResult fourLines(std::optional<PaceBand> band = PaceBand::Good) {
    TakeResult r;
    r.passage = 8;
    r.heard = true;
    r.samePassage = true;
    // Each entry is read, start and end in seconds. The last end has three decimals on purpose, so
    // that the JSON test sees rounding: 8.126 becomes 8.13.
    r.lines = {{true, 0.42, 2.1}, {true, 2.5, 4}, {true, 4.6, 6.2}, {true, 6.5, 8.126}};
    r.pace = 1.05;
    r.band = band;
    // Four lines have three gaps between them, so 3 is the full count.
    r.pausesGood = 3;
    r.pausesTotal = 3;
    return r;
}

// Takes line numbers from 1, as the sentences count them, and they must lie in 1 to 4 since the
// index is not checked. No pace band is set, but pace and pauses stay as in the full take.
TakeResult missing(std::vector<int> lines) {
    TakeResult r = fourLines(std::nullopt);
    for (int n : lines) r.lines[std::size_t(n - 1)] = LineResult{};
    return r;
}

// Sets only what a silent take still knows: the passage, its line count and its pauses. The flags,
// the pace and the band keep their defaults, which print as false and null.
TakeResult notHeard() {
    TakeResult r;
    r.passage = 3;
    r.lines.resize(4);
    r.pausesTotal = 3;
    return r;
}

// Sound was heard but no line matched, so heard stays true; that is what sets it apart from
// notHeard() and earns it one star.
TakeResult anotherPassage() {
    TakeResult r = missing({1, 2, 3, 4});
    r.samePassage = false;
    return r;
}

struct VerdictCase {
    const char* name;
    TakeResult result;
    int stars;
    const char* sentence;
};

class Verdicts : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(Verdicts, StarsAndSentence) {
    const VerdictCase& v = GetParam();
    EXPECT_EQ(practice::starsFor(v.result), v.stars);
    EXPECT_EQ(practice::feedbackSentence(v.result), v.sentence);
}

// Three stars need every line read at a good pace. A quick or slow pace, or one missing line,
// gives two; two missing lines or another passage give one; silence gives none.
INSTANTIATE_TEST_SUITE_P(
    Cases, Verdicts,
    ::testing::Values(VerdictCase{"AllGood", fourLines(), 3, "四行都读到了，真棒！"},
                      VerdictCase{"AllQuick", fourLines(PaceBand::Quick), 2,
                                  "读得有点快，慢一点更好听"},
                      // Slowness is not blamed: the child read every line.
                      VerdictCase{"AllSlow", fourLines(PaceBand::Slow), 2, "四行都读到了，真棒！"},
                      VerdictCase{"ThirdMissing", missing({3}), 2, "第三行好像没读到，再读一次吧"},
                      // The first missing line is the one named.
                      VerdictCase{"TwoMissing", missing({2, 4}), 1, "第二行好像没读到，再读一次吧"},
                      VerdictCase{"Another", anotherPassage(), 1, "这好像是另一段哦"},
                      VerdictCase{"NotHeard", notHeard(), 0, "没有听到声音哦，大声读一遍吧"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TakeResult, CountsTwoLinesAndNamesLinesPastTen) {
    TakeResult r = fourLines();
    // Two is the special count: the sentence uses 两, where line numbers use 二.
    r.lines.resize(2);
    EXPECT_EQ(practice::feedbackSentence(r), "两行都读到了，真棒！");
    r.lines.assign(12, LineResult{true, 0, 1});
    // Index 10 is the eleventh line, so the number must be put together from ten and one, 十一.
    r.lines[10].read = false;
    r.band.reset();
    EXPECT_EQ(practice::feedbackSentence(r), "第十一行好像没读到，再读一次吧");
}

TEST(TakeResult, JsonLineKeepsItsFieldNamesAndShape) {
    TakeResult r = missing({2});
    r.pausesGood = 1;
    // The builders leave stars unset, so the value is filled in before printing: one missing line
    // gives 2.
    r.stars = practice::starsFor(r);
    // Times have two decimals, so 2.1 prints as 2.10. The unread line keeps its place with null
    // times, so an entry's position still gives its line number, and the pauses print as good
    // ones, then total.
    EXPECT_EQ(practice::toJson(r),
              "{\"passage\": 8, \"heard\": true, \"same_passage\": true, \"lines\": [{\"read\": "
              "true, \"start\": 0.42, \"end\": 2.10}, {\"read\": false, \"start\": null, "
              "\"end\": null}, {\"read\": true, \"start\": 4.60, \"end\": 6.20}, {\"read\": "
              "true, \"start\": 6.50, \"end\": 8.13}], \"pace\": 1.05, \"pace_band\": null, "
              "\"pauses\": [1, 3], \"stars\": 2, \"sentence\": "
              "\"第二行好像没读到，再读一次吧\"}");
    EXPECT_EQ(practice::toJson(notHeard()),
              "{\"passage\": 3, \"heard\": false, \"same_passage\": false, \"lines\": [{\"read\": "
              "false, \"start\": null, \"end\": null}, {\"read\": false, \"start\": null, "
              "\"end\": null}, {\"read\": false, \"start\": null, \"end\": null}, {\"read\": "
              "false, \"start\": null, \"end\": null}], \"pace\": null, \"pace_band\": null, "
              "\"pauses\": [0, 3], \"stars\": 0, \"sentence\": \"没有听到声音哦，大声读一遍吧\"}");
}

TEST(TakeResult, TraceDetails) {
    // With nothing missing the field stays but is empty, so the set of fields is the same for
    // every take. Missing lines count from 1, and an absent pace or band prints as a dash.
    EXPECT_EQ(practice::traceDetails(fourLines()),
              "passage=8 heard=1 same=1 lines=4/4 missing= pace=1.05 band=good pauses=3/3");
    EXPECT_EQ(practice::traceDetails(missing({1, 3})),
              "passage=8 heard=1 same=1 lines=2/4 missing=1,3 pace=1.05 band=- pauses=3/3");
    EXPECT_EQ(practice::traceDetails(notHeard()),
              "passage=3 heard=0 same=0 lines=0/4 missing=1,2,3,4 pace=- band=- pauses=0/3");
}

}  // namespace
