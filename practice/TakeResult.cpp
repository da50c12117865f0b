/*
 * Derives what is shown and logged from a judged take: a star count, one Chinese sentence for the
 * child, a JSON line and a trace line. Line counts and gaps are worked out from the per-line read
 * flags on each call, so they cannot go stale. The stored star count is different: toJson writes
 * it as it stands, while it builds the sentence afresh.
 */
#include "practice/TakeResult.h"

#include <cstdio>

namespace practice {

namespace {

// Chinese numerals for 1 to 99, as a child reads them: 一 ... 十, 十一, 二十三.
std::string chineseNumber(int n) {
    static const char* const kDigits[] = {"零", "一", "二", "三", "四",
                                          "五", "六", "七", "八", "九"};
    // Zero, negatives and 100 upwards fall back to plain digits, which also keeps tens and ones
    // inside kDigits.
    if (n < 1 || n > 99) return std::to_string(n);
    std::string text;
    const int tens = n / 10;
    const int ones = n % 10;
    // A single ten has no digit before it: 15 gives 十五, while 20 gives 二十 with nothing after.
    if (tens > 1) text += kDigits[tens];
    if (tens > 0) text += "十";
    if (ones > 0) text += kDigits[ones];
    return text;
}

// A count of lines: two is 两 before a measure word.
std::string chineseCount(int n) {
    return n == 2 ? "两" : chineseNumber(n);
}

std::string seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", s);
    return text;
}

}  // namespace

int TakeResult::linesRead() const {
    int n = 0;
    for (const LineResult& l : lines) n += l.read ? 1 : 0;
    return n;
}

std::vector<int> TakeResult::missingLines() const {
    std::vector<int> missing;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!lines[i].read) missing.push_back(int(i) + 1);
    return missing;
}

int starsFor(const TakeResult& r) {
    if (!r.heard) return 0;
    // An absent band compares unequal to Good, so three stars need a band.
    if (r.samePassage && r.everyLineRead() && r.band == PaceBand::Good) return 3;
    // With 8 lines, 7 read gives 7 + 1 >= 8 and two stars; 6 read gives one. A full reading at a
    // quick or slow pace lands here too.
    if (r.samePassage && r.linesRead() + 1 >= int(r.lines.size())) return 2;
    return 1;
}

// The first matching test wins. Heard is tested first because an unheard take also has samePassage
// false and would be told it read another passage. A slow full reading gets the same praise as a
// good one.
std::string feedbackSentence(const TakeResult& r) {
    if (!r.heard) return "没有听到声音哦，大声读一遍吧";
    if (!r.samePassage) return "这好像是另一段哦";
    const std::vector<int> missing = r.missingLines();
    if (!missing.empty()) return "第" + chineseNumber(missing.front()) + "行好像没读到，再读一次吧";
    if (r.band == PaceBand::Quick) return "读得有点快，慢一点更好听";
    return chineseCount(int(r.lines.size())) + "行都读到了，真棒！";
}

const char* paceBandName(PaceBand band) {
    switch (band) {
        case PaceBand::Quick:
            return "quick";
        case PaceBand::Good:
            return "good";
        case PaceBand::Slow:
            return "slow";
    }
    return "good";
}

std::string toJson(const TakeResult& r) {
    std::string j = "{\"passage\": " + std::to_string(r.passage);
    j += std::string(", \"heard\": ") + (r.heard ? "true" : "false");
    j += std::string(", \"same_passage\": ") + (r.samePassage ? "true" : "false");
    j += ", \"lines\": [";
    for (std::size_t i = 0; i < r.lines.size(); ++i) {
        const LineResult& l = r.lines[i];
        if (i > 0) j += ", ";
        // An unread line gets null times, since its stored zeros mean nothing.
        if (l.read)
            j += "{\"read\": true, \"start\": " + seconds(l.start) +
                 ", \"end\": " + seconds(l.end) + "}";
        else
            j += "{\"read\": false, \"start\": null, \"end\": null}";
    }
    j += "], \"pace\": " + (r.pace ? seconds(*r.pace) : std::string("null"));
    j += ", \"pace_band\": " +
         (r.band ? "\"" + std::string(paceBandName(*r.band)) + "\"" : std::string("null"));
    j += ", \"pauses\": [" + std::to_string(r.pausesGood) + ", " + std::to_string(r.pausesTotal) +
         "]";
    j += ", \"stars\": " + std::to_string(r.stars);
    // The sentence is plain Chinese text from feedbackSentence: no quote or backslash.
    j += ", \"sentence\": \"" + feedbackSentence(r) + "\"}";
    return j;
}

std::string traceDetails(const TakeResult& r) {
    std::string missing;
    for (int n : r.missingLines()) missing += (missing.empty() ? "" : ",") + std::to_string(n);
    return "passage=" + std::to_string(r.passage) + " heard=" + (r.heard ? "1" : "0") +
           " same=" + (r.samePassage ? "1" : "0") + " lines=" + std::to_string(r.linesRead()) +
           "/" + std::to_string(r.lines.size()) + " missing=" + missing +
           " pace=" + (r.pace ? seconds(*r.pace) : "-") +
           " band=" + (r.band ? paceBandName(*r.band) : "-") +
           " pauses=" + std::to_string(r.pausesGood) + "/" + std::to_string(r.pausesTotal);
}

}  // namespace practice
