#pragma once

#include <optional>
#include <string>
#include <vector>

namespace practice {

// How the take's pace compares with the recitation's (see Thresholds.h for the bounds).
enum class PaceBand { Quick, Good, Slow };

// One line of the passage's text as the take read it.
struct LineResult {
    bool read = false;
    // Seconds from the take's start; meaningful only when `read`.
    double start = 0;
    double end = 0;

    bool operator==(const LineResult&) const = default;
};

// What a take of a passage showed, held against that passage's recitation. A take with
// too little voiced speech is not heard: then no line is read, `samePassage` is false,
// there is no pace and no band, `pausesGood` is 0 and `stars` is 0.
struct TakeResult {
    int passage = -1;               // the passage the take was held against
    bool heard = false;             // enough voiced speech to judge
    bool samePassage = false;       // the take reads this passage, not another one
    std::vector<LineResult> lines;  // in the text's order
    // The take's voiced reading time over the recitation's, pauses between lines left out;
    // none when nothing was heard.
    std::optional<double> pace;
    // Only when every line was read.
    std::optional<PaceBand> band;
    // Line ends (every line but the last) where the child paused: good of total. Only ever
    // praised, never blamed: pauses are not reliable in an echoing room.
    int pausesGood = 0;
    int pausesTotal = 0;
    int stars = 0;  // 0 to 3

    int linesRead() const;
    bool everyLineRead() const { return linesRead() == int(lines.size()); }
    // 1-based numbers of the lines not read, in order.
    std::vector<int> missingLines() const;

    bool operator==(const TakeResult&) const = default;
};

// The stars a result earns: none when nothing was heard; three for every line read at a
// good pace; two for every line read, or all but one; one otherwise.
int starsFor(const TakeResult& result);

// The card's one short sentence for the child, in Chinese; never a number score.
std::string feedbackSentence(const TakeResult& result);

// "quick", "good" or "slow".
const char* paceBandName(PaceBand band);

// One JSON line (no newline) with the fields passage, heard, same_passage, lines (read,
// start, end), pace, pace_band, pauses [good, total] and stars, then the sentence.
std::string toJson(const TakeResult& result);

// The trace's details after the kind: "passage=8 heard=1 same=1 lines=8/8 missing=
// pace=1.05 band=good pauses=7/7" (missing: 1-based line numbers joined by commas; pace
// and band "-" when there is none).
std::string traceDetails(const TakeResult& result);

}  // namespace practice
