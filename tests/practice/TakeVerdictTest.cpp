// Synthetic takes against the demo pack's recitations, made at test time: espeak-ng's pinyin
// voice (the pack's recitations are its plain voice at 140 words a minute) in other voice
// variants, rates and pitches, and sox for noise, pitch and silence. The thresholds were
// tuned on the first set; the next two were checks whose failures changed the method (the
// take's noise added to the recitation, the lines kept in the text's order, 6 dB voicing);
// the last set, a passage, a voice and a rate never looked at while tuning, is held out.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>

#include "driver/TakeJudge.h"
#include "engine/assets/DirectoryAssets.h"
#include "engine/assets/PropertyList.h"
#include "practice/PassageLines.h"
#include "practice/TakeAssessor.h"
#include "practice/WavReader.h"
#include "tests/support/RecordingLog.h"
#include "tests/support/SyntheticTakes.h"
#include "tests/support/TempDir.h"

using practice::PaceBand;
using practice::TakeResult;

namespace {

// Passages of one set: the one read, and the one read instead.
struct TakeSet {
    const char* name;
    int passage;
    int other;
    const char* voice;
    int wordsPerMinute;
    int pitch;
};

constexpr TakeSet kTuned{"Tuned", 8, 20, "cmn-latn-pinyin+f3", 130, 55};
constexpr TakeSet kCheckMale{"CheckMale", 0, 30, "cmn-latn-pinyin+m3", 150, 45};
constexpr TakeSet kCheckFemale{"CheckFemale", 40, 13, "cmn-latn-pinyin+f2", 140, 60};
constexpr TakeSet kHeldOut{"HeldOut", 25, 35, "cmn-latn-pinyin+m7", 130, 55};

std::vector<std::string> passageLines(int passage) {
    engine::DirectoryAssets assets({PRIMER_TEST_ASSETS});
    auto texts = engine::PropertyList::load(assets, "lrc.plist").strings();
    return practice::PassageLines::split(texts.at(std::size_t(passage)));
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\n";
    return text;
}

// The takes of every set, made once for the whole suite in one folder.
class Takes {
  public:
    static Takes& shared() {
        static Takes takes;
        return takes;
    }

    // The take of `variant` for set `s`, made on first use; empty if a tool failed.
    std::string of(const TakeSet& s, const std::string& variant) {
        const std::string key = std::string(s.name) + "-" + variant;
        auto found = made_.find(key);
        if (found != made_.end()) return found->second;
        return made_[key] = make(s, variant, key);
    }

  private:
    Takes() : dir_("primer-takes"), takes_(dir_.path()) {}

    std::string make(const TakeSet& s, const std::string& v, const std::string& key) {
        const auto lines = passageLines(s.passage);
        const auto other = passageLines(s.other);
        auto speak = [&](const std::vector<std::string>& text, int rate, int pitch) {
            return takes_.speak(key, joined(text), s.voice, rate, pitch);
        };
        if (v == "whole") return speak(lines, s.wordsPerMinute, s.pitch);
        if (v == "second line skipped")
            return speak({lines[0], lines[2], lines[3]}, s.wordsPerMinute, s.pitch);
        if (v == "first half only") return speak({lines[0], lines[1]}, s.wordsPerMinute, s.pitch);
        if (v == "another passage") return speak(other, s.wordsPerMinute, s.pitch);
        if (v == "last two lines from another")
            return speak({lines[0], lines[1], other[2], other[3]}, s.wordsPerMinute, s.pitch);
        if (v == "twice as slow") return speak(lines, s.wordsPerMinute / 2, s.pitch);
        if (v == "child voice") return speak(lines, s.wordsPerMinute + 10, 90);
        if (v == "child pitch") {
            // The pack's own voice a third higher (400 cents), formants and all, as a child's
            // sits above a man's.
            const std::string plain = takes_.speak(key + "-plain", joined(lines), "cmn-latn-pinyin",
                                                   s.wordsPerMinute, 50);
            return takes_.sox(key, {plain}, {"pitch", "400"});
        }
        if (v == "silence") return takes_.sox(key, {"-n"}, {"trim", "0", "5"});
        if (v == "noise only")
            return takes_.sox(key, {"-n"}, {"synth", "8", "pinknoise", "vol", "0.3"});
        if (v == "10 dB SNR") {
            // Pink noise (a room's hum and a street's) 10 dB below the speech's level.
            const std::string noise =
                takes_.sox(key + "-noise", {"-n"}, {"synth", "12", "pinknoise", "vol", "0.1"});
            const std::string speech = of(s, "whole");
            return takes_.sox(key, {"-m", "-v", "1", speech, "-v", noiseGain(speech, noise), noise},
                              {"trim", "0", durationOf(speech)});
        }
        if (v == "8000 Hz") return resampledTo8k(key, of(s, "whole"));
        if (v == "130 s long") return takes_.sox(key, {of(s, "whole")}, {"pad", "0", "125"});
        ADD_FAILURE() << "no such variant " << v;
        return {};
    }

    std::string resampledTo8k(const std::string& key, const std::string& in) {
        const std::string out = takes_.path(key + ".wav");
        return testsupport::runProgram({"sox", "-R", "-V1", in, "-r", "8000", "-b", "16", out})
                   ? out
                   : std::string();
    }

    // The gain `sox -m -v G` needs to bring `noise` to 10 dB below the speech's level.
    std::string noiseGain(const std::string& speech, const std::string& noise) {
        return std::to_string(rmsOf(speech) / std::sqrt(10.0) / rmsOf(noise));
    }

    static double rmsOf(const std::string& wav) {
        std::ifstream in(wav, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::string error;
        auto pcm = practice::WavReader::read(bytes, error);
        if (!pcm || pcm->samples.empty()) return 0;
        // Over the voiced part only: the take's silences would lower it.
        double sum = 0;
        std::size_t n = 0;
        for (float x : pcm->samples)
            if (std::abs(x) > 0.01f) {
                sum += double(x) * x;
                ++n;
            }
        return n ? std::sqrt(sum / double(n)) : 0;
    }

    static std::string durationOf(const std::string& wav) {
        std::ifstream in(wav, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), {});
        std::string error;
        auto pcm = practice::WavReader::read(bytes, error);
        return std::to_string(pcm ? pcm->seconds() : 0);
    }

    testsupport::TempDir dir_;
    testsupport::SyntheticTakes takes_;
    std::map<std::string, std::string> made_;
};

struct Verdict {
    const TakeSet* set;
    const char* variant;
    bool heard;
    bool same;
    const char* lines;  // read or not, line by line: "1011"
    std::optional<PaceBand> band;
    int stars;
};

std::string readPattern(const TakeResult& r) {
    std::string s;
    for (const auto& l : r.lines) s += l.read ? '1' : '0';
    return s;
}

class TakeVerdicts : public ::testing::TestWithParam<Verdict> {
  protected:
    static void SetUpTestSuite() {
        if (!testsupport::SyntheticTakes::available()) return;
        log_ = new testsupport::RecordingLog;
        assets_ = new engine::DirectoryAssets({PRIMER_TEST_ASSETS});
        judge_ = new driver::TakeJudge(*assets_, *log_);
    }
    static void TearDownTestSuite() {
        delete judge_;
        delete assets_;
        delete log_;
        judge_ = nullptr;
    }
    static testsupport::RecordingLog* log_;
    static engine::DirectoryAssets* assets_;
    static driver::TakeJudge* judge_;
};

testsupport::RecordingLog* TakeVerdicts::log_ = nullptr;
engine::DirectoryAssets* TakeVerdicts::assets_ = nullptr;
driver::TakeJudge* TakeVerdicts::judge_ = nullptr;

TEST_P(TakeVerdicts, MatchTheTable) {
    if (!judge_) GTEST_SKIP() << "espeak-ng or sox missing (scripts/deps.sh installs both)";
    const Verdict& v = GetParam();
    const std::string take = Takes::shared().of(*v.set, v.variant);
    ASSERT_FALSE(take.empty()) << "could not make the take " << v.variant;
    std::string error;
    auto r = judge_->judge(take, v.set->passage, error);
    ASSERT_TRUE(r) << error;
    const std::string seen = practice::traceDetails(*r);
    EXPECT_EQ(r->heard, v.heard) << seen;
    EXPECT_EQ(r->samePassage, v.same) << seen;
    EXPECT_EQ(readPattern(*r), v.lines) << seen;
    EXPECT_EQ(r->band, v.band) << seen;
    EXPECT_EQ(r->stars, v.stars) << seen;
    // Lines read lie in the take in their order, inside it.
    double previousStart = -1;
    for (const auto& l : r->lines) {
        if (!l.read) continue;
        EXPECT_LT(l.start, l.end) << seen;
        EXPECT_GT(l.start, previousStart) << seen;
        previousStart = l.start;
    }
}

constexpr auto G = PaceBand::Good;
constexpr auto S = PaceBand::Slow;
const std::nullopt_t N = std::nullopt;

std::vector<Verdict> table() {
    std::vector<Verdict> rows;
    for (const TakeSet* s : {&kTuned, &kCheckMale, &kCheckFemale, &kHeldOut}) {
        const std::vector<Verdict> set = {
            {s, "whole", true, true, "1111", G, 3},
            {s, "second line skipped", true, true, "1011", N, 2},
            {s, "first half only", true, true, "1100", N, 1},
            {s, "another passage", true, false, "0000", N, 1},
            {s, "last two lines from another", true, true, "1100", N, 1},
            {s, "silence", false, false, "0000", N, 0},
            {s, "noise only", false, false, "0000", N, 0},
            {s, "10 dB SNR", true, true, "1111", G, 3},
            {s, "twice as slow", true, true, "1111", S, 2},
            {s, "child voice", true, true, "1111", G, 3},
            {s, "child pitch", true, true, "1111", G, 3},
        };
        rows.insert(rows.end(), set.begin(), set.end());
    }
    // What a take may be besides: the lowest rate, longer than any host records.
    rows.push_back({&kTuned, "8000 Hz", true, true, "1111", G, 3});
    rows.push_back({&kTuned, "130 s long", true, true, "1111", G, 3});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(Synthetic, TakeVerdicts, ::testing::ValuesIn(table()),
                         [](const auto& info) {
                             std::string name = std::string(info.param.set->name) + "_";
                             for (const char* c = info.param.variant; *c; ++c)
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             return name;
                         });

// Takes no microphone should give, but a host may hand over: a verdict each, never a
// crash, and the result's shape for the passage's four lines.
TEST(ExtremeTakes, GiveAVerdict) {
    testsupport::RecordingLog log;
    engine::DirectoryAssets assets({PRIMER_TEST_ASSETS});
    driver::Recitations recitations(assets, log);
    std::string error;
    const practice::Recitation* recitation = recitations.of(8, error);
    ASSERT_TRUE(recitation) << error;
    auto pcm = [](int rate, std::size_t n, auto sample) {
        practice::Pcm p;
        p.rate = rate;
        for (std::size_t i = 0; i < n; ++i) p.samples.push_back(float(sample(i)));
        return p;
    };
    struct Case {
        const char* name;
        practice::Pcm take;
        bool heard;
    };
    const Case cases[] = {
        {"empty", pcm(22050, 0, [](std::size_t) { return 0.0; }), false},
        {"shorter than a frame", pcm(22050, 100, [](std::size_t) { return 0.5; }), false},
        {"all zeros", pcm(22050, 22050 * 5, [](std::size_t) { return 0.0; }), false},
        {"full-scale square, clipped",
         pcm(8000, 8000 * 4, [](std::size_t i) { return (i / 20) % 2 ? 1.0 : -1.0; }), false},
        // Bursts of clipped square wave with silence between: heard, and no reading of it.
        {"clipped bursts",
         pcm(48000, 48000 * 6,
             [](std::size_t i) { return (i / 24000) % 2 ? 0.0 : ((i / 50) % 2 ? 1.0 : -1.0); }),
         true},
    };
    for (const Case& c : cases) {
        const TakeResult r = practice::TakeAssessor::assess(*recitation, c.take, 8);
        EXPECT_EQ(r.heard, c.heard) << c.name;
        EXPECT_EQ(r.lines.size(), 4u) << c.name;
        EXPECT_EQ(r.pausesTotal, 3) << c.name;
        EXPECT_EQ(r.linesRead(), 0) << c.name;
        EXPECT_EQ(r.stars, c.heard ? 1 : 0) << c.name;
    }
}

}  // namespace
