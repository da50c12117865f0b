/*
 * Runs the driver's --assess command, and the script's `take`, on WAV files and compares what they
 * print. The good takes are the test pack's own recordings, decoded and rewritten as WAV in a
 * temporary directory, so the right verdict is known beforehand. Most tests run the driver inside
 * this process with string streams in place of its outputs; one starts the built programs through
 * the shell. A judged take exits 0 with JSON on the output, even when the reading is poor, while
 * unusable input exits 2 with a line on the error stream.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "driver/Driver.h"
#include "platform/web/VorbisDecoder.h"
#include "tests/support/SyntheticTakes.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, not an error.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The pack's own recitation of `passage` as a 16-bit WAV take: every line read, in time.
std::string recitationAsWav(int passage) {
    std::string error;
    auto sound = web::VorbisDecoder::decode(
        readFile(std::string(PRIMER_TEST_ASSETS) + "/" + std::to_string(passage) + ".ogg"), error);
    // An empty result makes an empty take file, which the exit code checks in the callers then
    // report.
    if (!sound) return {};
    std::vector<int> samples;
    // Only the first channel is used. Clamping before scaling keeps overshoot inside 16 bits: 1.2
    // becomes 32767 and -1.2 becomes -32767, where unclamped they would not fit.
    for (float x : sound->channels.front())
        samples.push_back(int(std::lround(std::clamp(x, -1.0f, 1.0f) * 32767)));
    // Keeps the recording's own sample rate, so the take lasts as long as the original and its
    // pace can come out as 1.00.
    return testsupport::wavBytes(sound->rate, 1, 16, samples);
}

class Assess : public ::testing::Test {
  protected:
    struct Result {
        int code = 0;
        std::string out, err;
    };
    // Callers pass what follows the flag, the take's path first. Each call has a new Driver and
    // new streams, so no output carries over from an earlier run.
    Result assess(std::vector<std::string> args) {
        std::ostringstream out, err;
        Result r;
        args.insert(args.begin(), "--assess");
        r.code = driver::Driver(out, err).run(args);
        r.out = out.str();
        r.err = err.str();
        return r;
    }
    // The temporary stream closes at the end of its statement, so the file is complete before its
    // path is returned.
    std::string write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir.path(name), std::ios::binary) << bytes;
        return dir.path(name);
    }
    testsupport::TempDir dir{"primer-assess"};
};

TEST_F(Assess, PrintsOneJsonLineAndTouchesNoSettings) {
    const std::string take = write("take.wav", recitationAsWav(8));
    // The settings path does not exist yet; the check further down that it still does not shows
    // that the command created nothing there.
    Result r = assess({take, "--passage", "8", "--settings", dir.path("settings")});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err, "");
    // The recitation read against itself: every line, at its own pace, every pause.
    const std::string head =
        "{\"passage\": 8, \"heard\": true, \"same_passage\": true, \"lines\": [";
    // Only the start and the end are compared, since the lines between them hold times that depend
    // on the recording.
    EXPECT_EQ(r.out.substr(0, head.size()), head) << r.out;
    const std::string tail =
        "], \"pace\": 1.00, \"pace_band\": \"good\", \"pauses\": [3, 3], \"stars\": 3, "
        "\"sentence\": \"四行都读到了，真棒！\"}\n";
    ASSERT_GE(r.out.size(), tail.size());
    EXPECT_EQ(r.out.substr(r.out.size() - tail.size()), tail) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
    EXPECT_FALSE(fs::exists(dir.path("settings")));

    // Another passage's recitation, and a take of silence.
    r = assess({take, "--passage", "20"});
    // Reading the wrong passage is a verdict, not a failure: the exit code stays 0 and one star is
    // given, against none for silence.
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"same_passage\": false"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("\"stars\": 1"), std::string::npos) << r.out;
    // 44100 zero samples at 22050 a second are two seconds of silence. Times and pace must then be
    // null rather than 0, and the lines are still listed, each as unread.
    r = assess({write("quiet.wav", testsupport::wavBytes(22050, 1, 16, std::vector<int>(44100))),
                "--passage", "3"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(
        r.out,
        "{\"passage\": 3, \"heard\": false, \"same_passage\": false, \"lines\": [{\"read\": "
        "false, \"start\": null, \"end\": null}, {\"read\": false, \"start\": null, "
        "\"end\": null}, {\"read\": false, \"start\": null, \"end\": null}, {\"read\": "
        "false, \"start\": null, \"end\": null}], \"pace\": null, \"pace_band\": null, "
        "\"pauses\": [0, 3], \"stars\": 0, \"sentence\": \"没有听到声音哦，大声读一遍吧\"}\n");
}

TEST_F(Assess, BadInputExitsTwoWithOneLine) {
    // Three samples are enough for a well-formed WAV file, so the cases that use it fail over the
    // passage, the pack or the missing flag and not over the take.
    const std::string take = write("take.wav", testsupport::wavBytes(16000, 1, 16, {1, 2, 3}));
    const std::string text = write("notes.wav", "not a sound");
    // A pack with the texts but no recordings.
    fs::create_directory(dir.path("pack"));
    // With the texts present, passage 8 is known and the check gets as far as looking for its
    // recording.
    fs::copy_file(std::string(PRIMER_TEST_ASSETS) + "/lrc.plist", dir.path("pack/lrc.plist"));
    struct Case {
        std::vector<std::string> args;
        std::string err;
    };
    // Problems with the file name its path, those with the passage or its recording name the
    // number. 45 is the first number past the pack's last, 44, and dir.path("") is the directory
    // itself.
    const Case cases[] = {
        {{text, "--passage", "8"}, "primer: --assess " + text + ": not a WAV file\n"},
        {{dir.path("none.wav"), "--passage", "8"},
         "primer: --assess " + dir.path("none.wav") + ": no such file\n"},
        {{dir.path(""), "--passage", "8"},
         "primer: --assess " + dir.path("") + ": not a regular file\n"},
        {{take, "--passage", "45"},
         "primer: --assess passage 45: passage 45 is not one of the pack's 0 to 44\n"},
        {{take, "--passage", "8", "--assets", dir.path("pack")},
         "primer: --assess passage 8: the recording 8.ogg is missing\n"},
        {{take}, "primer: --assess " + take + ": which passage? (--passage N)\n"},
    };
    for (const Case& c : cases) {
        Result r = assess(c.args);
        EXPECT_EQ(r.code, 2) << c.err;
        // The whole error text is compared, so a second line would fail, and the output must stay
        // empty so that no partial JSON appears.
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "") << c.err;
    }
}

// Both programs take it, the windowed one without --headless.
TEST_F(Assess, BothProgramsTakeIt) {
    const std::string take = write("take.wav", recitationAsWav(2));
    for (const char* binary : {PRIMER_BINARY, PRIMER_HEADLESS_BINARY_FILE}) {
        // Both streams go to one file, which `>` empties for each program, so the second cannot
        // pass on the first one's output.
        const std::string cmd = std::string(binary) + " --assess '" + take + "' --passage 2 >'" +
                                dir.path("out") + "' 2>&1";
        const int status = std::system(cmd.c_str());
        // An exit status has meaning only if the program ended by itself and not by a signal.
        ASSERT_TRUE(WIFEXITED(status)) << binary;
        EXPECT_EQ(WEXITSTATUS(status), 0) << binary << readFile(dir.path("out"));
        EXPECT_NE(readFile(dir.path("out")).find("\"stars\": 3"), std::string::npos) << binary;
    }
}

// The script's `take FILE.wav`: the stand-in recorder's next recording is the file; when it
// stops, the trace gets one practice line, after the host's stopRecord. A take it cannot
// read logs one line instead.
TEST_F(Assess, AScriptTakeIsJudgedWhenTheRecordingStops) {
    const std::string take = write("take.wav", recitationAsWav(8));
    const std::string bad = write("bad.wav", "RIFF");
    // Home, the chapter "四支" (passage 8), then record and stop twice.
    const std::string script = write("s.txt",
                                     "wait 3\ntap 512 377\nwait 1\ntap 522 285\nwait 1.5\n"
                                     "take " +
                                         take +
                                         "\ntap 600 502\nwait 2\ntap 600 502\nwait 0.5\n"
                                         "take " +
                                         bad +
                                         "\ntap 600 502\nwait 1\nended record\nwait 0.5\n"
                                         "tap 600 502\nwait 1\ntap 600 502\n");
    std::ostringstream out, err;
    // The unreadable take costs a log line only; the run goes on and still exits 0.
    ASSERT_EQ(
        driver::Driver(out, err).run({"--headless", "--assets", PRIMER_TEST_ASSETS, "--settings",
                                      dir.path("settings"), "--script", script}),
        0)
        << err.str();
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    // Keeps four kinds of trace line and cuts each after its first space, which drops the leading
    // field and leaves text that can be compared exactly.
    for (std::string l; std::getline(in, l);)
        if (l.find(" host ") != std::string::npos || l.find(" practice ") != std::string::npos ||
            l.find(" log take ") != std::string::npos || l.find(" voice ") != std::string::npos)
            lines.push_back(l.substr(l.find(' ') + 1));
    // Comparing the whole list fixes the order and also what is absent: neither the second nor the
    // third recording may add a practice line.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "host setVideo record",
                         "host setVideo stopRecord",
                         "practice passage=8 heard=1 same=1 lines=4/4 missing= pace=1.00 "
                         "band=good pauses=3/3",
                         "host setVideo record",
                         "voice ended record",
                         "log take " + bad + ": not a WAV file",
                         // The take was used up: the next recording is the stand-in's own.
                         "host setVideo record",
                         "host setVideo stopRecord",
                     }))
        << out.str();
}

}  // namespace
