// A headless run with --practice keeps the script's takes in the log, with the result it
// traced, across runs; without --practice the trace is the same.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "driver/Driver.h"
#include "platform/practicelog/PracticeStore.h"
#include "tests/support/RecordingLog.h"
#include "tests/support/SyntheticTakes.h"
#include "tests/support/TempDir.h"

namespace {

TEST(PracticeLogRun, AHeadlessRunKeepsItsTakesWithTheirResultAcrossRuns) {
    // The folder holds the sound, script, settings and log, so the three runs share state with
    // each other only.
    testsupport::TempDir dir("primer-practice-run");
    std::vector<int> voice;
    // Two seconds at 16000 samples a second; the peak of 9000 fits 16 bits.
    for (int i = 0; i < 16000 * 2; ++i)
        voice.push_back(int(9000 * std::sin(i * 0.09) * (0.6 + 0.4 * std::sin(i * 0.0008))));
    const std::string take = dir.path("take.wav");
    std::ofstream(take, std::ios::binary) << testsupport::wavBytes(16000, 1, 16, voice);
    // Home, the chapter "四支" (passage 8), then a take.
    const std::string script = dir.path("s.txt");
    // The temporary stream closes at the end of the statement, so the script is complete on disk
    // before a run reads it. The two last taps are 2 seconds apart, the length each kept take must
    // have.
    std::ofstream(script) << "wait 3\ntap 512 377\nwait 1\ntap 522 285\nwait 1.5\ntake " << take
                          << "\ntap 600 502\nwait 2\ntap 600 502\nwait 0.5\n";
    auto run = [&](bool withLog) {
        std::ostringstream out, err;
        std::vector<std::string> args = {"--headless", "--assets",           PRIMER_TEST_ASSETS,
                                         "--settings", dir.path("settings"), "--script",
                                         script};
        if (withLog) args.insert(args.end(), {"--practice", dir.path("practice.sqlite3")});
        EXPECT_EQ(driver::Driver(out, err).run(args), 0) << err.str();
        return out.str();
    };
    const std::string plain = run(false);
    // Two logged runs on one file must leave two takes, which the count below relies on.
    EXPECT_EQ(run(true), plain);
    EXPECT_EQ(run(true), plain);

    testsupport::RecordingLog log;
    practicelog::PracticeStore store(dir.path("practice.sqlite3"), log);
    auto takes = store.takes();
    ASSERT_EQ(takes.size(), 2u);
    // The word with its two spaces is 10 characters long, so the line starts at the result itself.
    const std::string line = plain.substr(plain.find(" practice ") + 10);
    for (const auto& t : takes) {
        EXPECT_EQ(t.passage, 8);
        EXPECT_NEAR(t.seconds, 2.0, 1e-9);
        EXPECT_TRUE(t.verdict.assessed);
        // The kept result is the one traced.
        std::ostringstream traced;
        traced << "passage=8 heard=" << t.verdict.heard << " same=" << t.verdict.samePassage
               << " lines=" << t.verdict.linesRead << "/" << t.verdict.lineCount;
        // The rest of the trace follows in the string, hence a prefix test.
        EXPECT_EQ(line.rfind(traced.str(), 0), 0u) << line;
    }
    auto sound = store.latestSound(8);
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->rate, 16000);
    // 2 x 16000 = 32000 samples, none lost at either end.
    EXPECT_EQ(sound->samples.size(), voice.size());
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
