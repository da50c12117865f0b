// End to end through the built `primer` binary, as a user or a check script runs it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <variant>

#include "engine/store/FileSettings.h"

namespace fs = std::filesystem;

namespace {

// The code stays -1 unless the command exited normally, so it can never be mistaken for a real
// exit code.
struct Result {
    int code = -1;
    std::string out, err;
};

// Nothing is special to the shell between single quotes except the closing quote itself. A quote
// in the text therefore ends the quoted part, is added escaped, and opens a new part: it's becomes
// 'it'\''s'.
std::string quote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Gives each test a new folder and the means to run a binary in it. Scripts, settings and traces
// are made under that folder, and so are the captured output streams, which every run overwrites;
// their text is copied into the Result before the next run.
class PrimerBinary : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X characters, so it needs a string it may
        // change.
        std::string pattern = (fs::path(testing::TempDir()) / "primer-e2e-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override { fs::remove_all(dir); }

    std::string path(const std::string& name) const { return (dir / name).string(); }

    // The stream is a temporary, so the file is closed before its path is returned. A folder in
    // the name must exist already.
    std::string write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
        return path(name);
    }

    // A file that cannot be opened reads as an empty string, so tests that need the file to exist
    // check that themselves.
    static std::string read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // `env` is prepended as shell assignments, such as "XDG_CONFIG_HOME=/x".
    Result run(const std::vector<std::string>& args, const std::string& env = "",
               const std::string& binary = PRIMER_BINARY) const {
        // The assignments must stand before the binary for the shell to pass them to it alone.
        // They are not quoted here, so a caller quotes any value that needs it.
        std::string cmd = env + " " + quote(binary);
        for (const auto& a : args) cmd += " " + quote(a);
        // Input comes from /dev/null, so a run can never wait for the terminal.
        cmd += " </dev/null >" + quote(path("stdout")) + " 2>" + quote(path("stderr"));
        int status = std::system(cmd.c_str());
        Result r;
        // The status is that of the shell which std::system starts, and holds an exit code only
        // after a normal exit.
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = read(path("stdout"));
        r.err = read(path("stderr"));
        return r;
    }

    // Line breaks are dropped, a last line without one still counts, and empty text gives no
    // lines.
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::istringstream in(text);
        for (std::string l; std::getline(in, l);) out.push_back(l);
        return out;
    }

    // The first of `wanted` that does not follow the ones before it in the trace, or "".
    static std::string missingInOrder(const std::string& trace,
                                      const std::vector<std::string>& wanted) {
        // One pass over the trace in which a line can match at most one entry, so an entry listed
        // twice needs two lines. The space put before the entry matches the one after the time
        // stamp or before a later field, and keeps it from matching in the middle of a word. Other
        // lines may stand between the matches.
        std::size_t at = 0;
        for (const std::string& line : lines(trace))
            if (at < wanted.size() && line.find(" " + wanted[at]) != std::string::npos) ++at;
        return at < wanted.size() ? wanted[at] : "";
    }

    static std::map<std::string, std::variant<float, int>> settings(const std::string& file) {
        std::map<std::string, std::variant<float, int>> values;
        // The parser hands back its complaints, so an empty answer means that the file was well
        // formed; a failure prints the file's text.
        EXPECT_TRUE(engine::FileSettings::parse(read(file), values).empty()) << read(file);
        return values;
    }

    // Made in SetUp and removed with everything in it in TearDown.
    fs::path dir;
};

// Used both to compare repeated runs and to compare the two binaries, so it mixes touches, a key,
// going to the background, a probe and waits. Each touch that goes down is ended, one by an up and
// the other by a cancel.
const char* kBusyScript = R"(# every command once
wait 0.5
tap 512 384
down 100 200 1
move 150 200 1
up 150 200 1
down 10 10
cancel 20 20
drag 600 400 100 400 0.25
key back
app background
wait 0.1
app foreground
probe 4/3
screenshot shot.png
wait 1
)";

}  // namespace

TEST_F(PrimerBinary, LaunchesAtTraceTimeZeroAtTheGivenSize) {
    std::string script = write("s.txt", "wait 0.1\n");
    Result r = run({"--headless", "--size", "800x480", "--assets", PRIMER_TEST_ASSETS, "--settings",
                    path("settings"), "--script", script});
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> trace = lines(r.out);
    // The four lines compared next are cut out by position, which needs a trace at least that
    // long.
    ASSERT_GE(trace.size(), 5u) << r.out;
    // The stored sizes are ratios to 1024x768: 800 / 1024 = 0.78125 and 480 / 768 = 0.625.
    EXPECT_EQ(
        std::vector<std::string>(trace.begin(), trace.begin() + 4),
        (std::vector<std::string>{
            "0.000 log width:800.000000 height:480.000000", "0.000 settings set WIDTH 0.78125",
            "0.000 settings set HEIGHT 0.625", "0.000 settings set ISPLAY 2"}));
    // The home screen is built at launch and runs from the first frame.
    EXPECT_NE(std::find(trace.begin(), trace.end(), "0.016 scene Home"), trace.end()) << r.out;
}

TEST_F(PrimerBinary, SameScriptTwiceGivesByteIdenticalTraces) {
    std::string script = write("busy.txt", kBusyScript);
    // Each run has its own settings file, so that none starts from values another has saved. The
    // seed is the same for all.
    auto args = [&](const std::string& n, const std::string& trace) {
        return std::vector<std::string>{
            "--headless", "--seed", "7",       "--settings", path("settings" + n),
            "--script",   script,   "--trace", trace};
    };
    Result a = run(args("a", path("a.trace")));
    Result b = run(args("b", path("b.trace")));
    // A trace of "-" goes to standard output, so the same bytes must arrive there as in the files.
    Result c = run(args("c", "-"));
    ASSERT_EQ(a.code, 0) << a.err;
    ASSERT_EQ(b.code, 0) << b.err;
    ASSERT_EQ(c.code, 0) << c.err;
    std::string first = read(path("a.trace"));
    EXPECT_EQ(first, read(path("b.trace")));
    EXPECT_EQ(first, c.out);
    EXPECT_TRUE(a.out.empty()) << "the trace went to its file only";
    // The run really happened: launch, the last wait, the probe and the headless screenshot.
    std::vector<std::string> trace = lines(first);
    // Two empty traces would be equal as well, so the content has to be checked too.
    ASSERT_FALSE(trace.empty());
    EXPECT_EQ(trace.front(), "0.000 log width:1024.000000 height:768.000000");
    // The line breaks at both ends pin the whole line, time included.
    EXPECT_NE(first.find("\n0.016 scene Home\n"), std::string::npos);
    EXPECT_NE(first.find(" probe 4/3 "), std::string::npos);
    EXPECT_NE(first.find(" log screenshot needs the desktop backend\n"), std::string::npos);
}

TEST_F(PrimerBinary, MalformedScriptExitsWithTwoNamingTheLineAndRunsNothing) {
    std::string script = write("bad.txt", "wait 1\n# fine so far\ntapp 1 2\nwait x\n");
    Result r = run({"--headless", "--settings", path("settings"), "--script", script, "--trace",
                    path("trace")});
    EXPECT_EQ(r.code, 2);
    EXPECT_EQ(r.err, script + ":3: unknown command \"tapp\"\n");
    // Neither file exists, although the first line of the script is valid: the whole script is
    // checked before the run touches anything.
    EXPECT_FALSE(fs::exists(path("trace")));
    EXPECT_FALSE(fs::exists(path("settings")));

    r = run({"--headless", "--script", path("missing.txt")});
    EXPECT_EQ(r.code, 2);
    EXPECT_NE(r.err.find("cannot read script " + path("missing.txt")), std::string::npos) << r.err;
}

TEST_F(PrimerBinary, ScriptOrTraceThatCannotBeUsedExitsWithTwoAndSaysWhy) {
    // A folder can be opened like a file on Linux and fails only when read, so it has a message of
    // its own.
    fs::create_directory(path("folder"));
    std::string big = write("big.txt", "");
    // 64 << 20 is 67108864 bytes, and one more is the smallest size over the limit.
    fs::resize_file(big, (64u << 20) + 1);  // only zero bytes, all on one line
    struct Case {
        std::vector<std::string> args;
        std::string error;
    };
    // /dev/zero never ends and reports no useful size, so the limit has to hold while reading.
    // /dev/full accepts being opened but fails every write for lack of space, which puts the fault
    // in the middle of a run that had started well.
    const Case cases[] = {
        {{"--script", path("folder")},
         "primer: cannot read script " + path("folder") + ": it is a folder\n"},
        {{"--script", "/dev/zero"}, "primer: cannot read script /dev/zero: longer than 64 MiB\n"},
        {{"--script", big}, "primer: cannot read script " + big + ": longer than 64 MiB\n"},
        {{"--script", write("s.txt", "wait 1\nprobe 4/3\n"), "--trace", "/dev/full"},
         "primer: cannot write trace /dev/full: No space left on device; the run stopped "
         "there\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        std::vector<std::string> args = {"--headless", "--settings", path("settings")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        Result r = run(args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, c.error);
        EXPECT_TRUE(r.out.empty());
    }
}

TEST_F(PrimerBinary, TraceNamingAnInputOfTheRunIsRefusedBeforeAnythingIsOverwritten) {
    std::string script = write("s.txt", "wait 0.1\nprobe 4/3\n");
    std::string settings = write("settings", "SELECTINGDEX int 8\n");
    fs::create_directory(path("pack"));
    // The pack gets a real file of the test assets, so that there is one for the trace to collide
    // with.
    std::string plist =
        write("pack/lrc.plist", read(std::string(PRIMER_TEST_ASSETS) + "/lrc.plist"));
    // The target is relative to the link's own folder, so the link leads to the settings file next
    // to it.
    fs::create_symlink("settings", path("link"));
    struct Case {
        std::string trace;
        std::string why;
    };
    // The script is named directly, the settings through a link and the pack's file by a detour
    // through "..". Comparing the paths as text would catch only the first.
    const Case cases[] = {
        {script, "it is the script"},
        {path("link"), "it is the settings file"},
        {path("pack/../pack/lrc.plist"), "it is a file of the asset pack " + path("pack")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace);
        // Taken anew for each case, so a change is put down to the case that made it.
        std::string before[] = {read(script), read(settings), read(plist)};
        Result r = run({"--headless", "--assets", path("pack"), "--settings", settings, "--script",
                        script, "--trace", c.trace});
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.err, "primer: --trace " + c.trace + " would be overwritten: " + c.why + "\n");
        EXPECT_EQ(read(script), before[0]);
        // A launch would have added its own values to this file, so unchanged text shows that the
        // refusal came first.
        EXPECT_EQ(read(settings), before[1]) << "nothing ran";
        EXPECT_EQ(read(plist), before[2]);
    }
    // A new file in the pack's folder is no file of the pack.
    Result r = run({"--headless", "--assets", path("pack"), "--settings", settings, "--script",
                    script, "--trace", path("pack/trace.txt")});
    EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(PrimerBinary, TraceReaderThatWentAwayEndsTheRunWithOneLineAndWholeSettings) {
    // As `primer ... | head -1` once head has gone: every write to the pipe fails.
    int fds[2];
    // The reading end is closed before the fork, so neither process holds a reader and the child's
    // first write already fails.
    ASSERT_EQ(::pipe(fds), 0);
    ::close(fds[0]);
    std::string settings = path("settings"), err = path("stderr");
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The default action for SIGPIPE is to kill the process, and an ignored signal would stay
    // ignored across exec. Restoring the default makes the binary itself responsible for surviving
    // the write.
    if (child == 0) {
        ::signal(SIGPIPE, SIG_DFL);  // as a shell starts it
        ::dup2(fds[1], 1);
        // Standard error goes to a file, because standard output is the broken pipe.
        int e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(e, 2);
        ::execl(PRIMER_BINARY, PRIMER_BINARY, "--headless", "--assets", PRIMER_TEST_ASSETS,
                "--settings", settings.c_str(), "--trace", "-", static_cast<char*>(nullptr));
        // Reached only if exec fails. _exit skips the exit handlers and stream buffers copied from
        // the test process, which would otherwise run or be flushed a second time.
        _exit(127);
    }
    ::close(fds[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Death by the signal shows up here, before the exit code is looked at, since the code means
    // nothing then.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 2);
    EXPECT_EQ(read(err),
              "primer: cannot write trace standard output: Broken pipe; the run stopped there\n");
    // The local string hides the helper of the same name, hence the explicit this.
    auto values = this->settings(settings);
    // The settings must be complete although the trace broke off.
    for (const char* key : {"WIDTH", "HEIGHT", "ISPLAY"})
        EXPECT_TRUE(values.count(key)) << key << " not written";
}

// The mark's three bytes stand directly before the first command and would become part of its name
// if they were not skipped.
TEST_F(PrimerBinary, ScriptMayStartWithAByteOrderMark) {
    Result r = run({"--headless", "--settings", path("settings"), "--script",
                    write("bom.txt", "\xEF\xBB\xBFwait 0.1\nprobe 4/3\n")});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find(" probe 4/3 "), std::string::npos) << r.out;
}

TEST_F(PrimerBinary, BadFlagExitsWithTwoAndSaysWhy) {
    Result r = run({"--headless", "--size", "800by480"});
    EXPECT_EQ(r.code, 2);
    // Refusals go to standard error only, so a program reading the trace gets nothing.
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(r.err.find("--size expects WxH"), std::string::npos) << r.err;

    // Help that was asked for is a success and goes to standard output.
    r = run({"--help"});
    EXPECT_EQ(r.code, 0);
    EXPECT_NE(r.out.find("--script FILE"), std::string::npos) << r.out;
}

// Each binary's help names that binary and offers only the flags it takes, in its own
// words: primer-headless (which refuses the tour) speaks of neither the tour nor a window
// in its list of flags; every other flag is in both.
TEST_F(PrimerBinary, HelpNamesItsBinaryAndListsOnlyTheFlagsItTakes) {
    // The last field decides which way each check on the tour and the window must come out.
    struct Case {
        const char* binary;
        const char* usage;
        bool hasWindow;
    };
    for (const Case& c :
         {Case{PRIMER_BINARY, "usage: primer [flags]\n", true},
          Case{PRIMER_HEADLESS_BINARY_FILE, "usage: primer-headless [flags]\n", false}}) {
        Result r = run({"--help"}, "", c.binary);
        EXPECT_EQ(r.code, 0) << c.binary;
        EXPECT_TRUE(r.out.starts_with(c.usage)) << r.out;
        for (const char* flag : {"--headless", "--size WxH", "--assets DIR", "--settings FILE",
                                 "--seed N", "--script FILE", "--trace FILE", "--scene N",
                                 "--no-host", "--check-assets DIR", "-h, --help"})
            EXPECT_NE(r.out.find(flag), std::string::npos) << flag << " in\n" << r.out;
        // Cuts the text at the first blank line after "flags:". The words are looked for in that
        // part only, since the rest of the help may use them.
        std::string flags = r.out.substr(0, r.out.find("\n\n", r.out.find("flags:")));
        // Comparing two truth values tests both directions at once: present for the one binary,
        // absent for the other.
        EXPECT_EQ(flags.find("--tour DIR") != std::string::npos, c.hasWindow) << r.out;
        EXPECT_EQ(flags.find("tour") != std::string::npos, c.hasWindow) << r.out;
        EXPECT_EQ(flags.find("window") != std::string::npos, c.hasWindow) << r.out;
        EXPECT_EQ(r.out.find("a window lets the user drive") != std::string::npos, c.hasWindow)
            << r.out;

        // Left out of the help is not unknown: the tour is still refused with why.
        Result tour = run({"--tour", path("pictures"), "--script", path("none.txt")}, "", c.binary);
        EXPECT_EQ(tour.err.find("unknown flag"), std::string::npos) << tour.err;
        // Both binaries refuse this command line, even the one whose help offers the tour.
        EXPECT_EQ(tour.code, 2) << c.binary;
    }
}

TEST_F(PrimerBinary, SoakPrintsItsUsageOnHelpAndRefusesABadCommandLine) {
    struct Case {
        std::vector<std::string> args;
        int code;
        std::string err;  // a part of standard error
    };
    // Help wins even after a valid flag with its value, as in "--events 5 --help". A flag at the
    // end of the line lacks its value, also when a complete pair stands before it.
    const Case cases[] = {
        {{"--help"}, 0, ""},
        {{"-h"}, 0, ""},
        {{"--events", "5", "--help"}, 0, ""},
        {{"--frobnicate"}, 2, "primer_soak: unknown flag --frobnicate\n"},
        {{"--events"}, 2, "primer_soak: --events needs a value\n"},
        {{"--seed", "1", "--trace"}, 2, "primer_soak: --trace needs a value\n"},
        {{"--events", "lots"}, 2, "primer_soak: --events takes a whole number above 0, not lots\n"},
        {{"--seed", "-1"}, 2, "primer_soak: --seed takes a whole number, not -1\n"},
    };
    for (const Case& c : cases) {
        // The label takes at most two arguments, enough to tell the rows apart.
        SCOPED_TRACE(c.args.front() + (c.args.size() > 1 ? " " + c.args[1] : ""));
        Result r = run(c.args, "", PRIMER_SOAK_BINARY);
        EXPECT_EQ(r.code, c.code) << r.out << r.err;
        // Usage that was asked for goes to standard output and leaves the other stream empty;
        // after a mistake it is the other way round.
        if (c.code == 0) {
            EXPECT_EQ(r.out.rfind("usage: primer_soak [--events N]", 0), 0u) << r.out;
            EXPECT_EQ(r.err, "");
        } else {
            EXPECT_EQ(r.out, "") << "no soak ran";
            EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;  // why first, then the usage
            EXPECT_NE(r.err.find("usage: primer_soak"), std::string::npos) << r.err;
        }
    }
}

TEST_F(PrimerBinary, AWindowWithoutATraceSaysOnceThatItsSettingsWereNotSaved) {
    // A folder where no file can be made: every write of the run fails (launch's, the
    // music switch's).
    std::string settings = "/proc/primer-settings-" + std::to_string(::getpid());
    // The tap hits the music switch, which causes a second failing write after those of the
    // launch.
    std::string script = write("s.txt", "wait 3\ntap 760 44\nwait 0.5\n");
    // There is no --headless here, so the real window code runs; SDL's offscreen and dummy drivers
    // let it do so without a display or a sound device.
    Result r = run({"--size", "800x480", "--settings", settings, "--script", script},
                   "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy");
    // Settings that cannot be saved do not make the run fail.
    ASSERT_EQ(r.code, 0) << r.err;
    std::vector<std::string> notSaved;
    for (const std::string& line : lines(r.err))
        if (line.find("settings not saved") != std::string::npos) notSaved.push_back(line);
    // Comparing with a list of one demands exactly one message, however many writes failed.
    EXPECT_EQ(notSaved, std::vector<std::string>{"primer: settings not saved to " + settings +
                                                 ": No such file or directory"})
        << r.err;
}

TEST_F(PrimerBinary, SelectingIndexSurvivesARelaunchWhileIsPlayIsReset) {
    // What a previous run left: passage 8 opened, the music switched off.
    std::string file = write("settings", "SELECTINGDEX int 8\nISPLAY int 1\n");
    std::string script = write("s.txt", "wait 0.5\n");
    // The second launch starts from the file the first one rewrote, so a value that is lost or
    // changed only on saving is found too.
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        Result r = run({"--headless", "--settings", file, "--script", script});
        ASSERT_EQ(r.code, 0) << r.err;
        EXPECT_NE(r.out.find("0.000 settings set ISPLAY 2\n"), std::string::npos);
        EXPECT_EQ(r.out.find("SELECTINGDEX"), std::string::npos) << "launch leaves it alone";
        auto values = settings(file);
        // Comparing variants checks the type with the value: a float 8 would not equal the int 8.
        EXPECT_EQ(values["SELECTINGDEX"], (std::variant<float, int>(8)));
        EXPECT_EQ(values["ISPLAY"], (std::variant<float, int>(2)));
    }
}

TEST_F(PrimerBinary, DefaultSettingsFileIsMadeInTheUsersConfigFolder) {
    std::string script = write("s.txt", "wait 0.1\n");
    // The folder cfg does not exist yet, so the run has to create it and the primer folder inside
    // it.
    Result r = run({"--headless", "--script", script}, "XDG_CONFIG_HOME=" + quote(path("cfg")));
    ASSERT_EQ(r.code, 0) << r.err;
    std::string file = path("cfg/primer/settings");
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(settings(file)["ISPLAY"], (std::variant<float, int>(2)));
}

TEST_F(PrimerBinary, WithoutAScriptTheBuiltInWalkPrintsItsTrace) {
    // The walk is written for 1024x768 and scaled, so it must land on every surface.
    for (const char* size : {"1024x768", "800x480", "1280x800"}) {
        SCOPED_TRACE(size);
        Result r = run({"--headless", "--size", size, "--settings", path("settings")});
        ASSERT_EQ(r.code, 0) << r.err;
        // An excerpt in order and not the whole trace, so other lines may come between. The pages
        // go to 1 and back to 0 before passage 8 is opened.
        const std::vector<std::string> wanted = {"scene Home",
                                                 "probe 4/3 image=btn_plag_3-1.png",
                                                 "scene LevelView",
                                                 "log current page index: 1",
                                                 "log current page index: 0",
                                                 "settings set SELECTINGDEX 8",
                                                 "scene JingDu"};
        EXPECT_EQ(missingInOrder(r.out, wanted), "") << r.out;
    }
}

TEST_F(PrimerBinary, SceneFlagRunsOneSceneLayerAloneWithTheSameTraceEveryTime) {
    // Just inside the top-left corner of scene 3's tag 1, the picture with the sound.
    std::string script = write("scene.txt",
                               "wait 1\ntap 693 577\nwait 12\ntap 693 577\n"
                               "probe 100\nprobe 1\nwait 1\n");
    // Two runs that differ only in the settings file, so neither can find what the other saved.
    auto args = [&](const std::string& n) {
        return std::vector<std::string>{
            "--headless",         "--scene",  "3",   "--seed", "7", "--settings",
            path("settings" + n), "--script", script};
    };
    Result a = run(args("a")), b = run(args("b"));
    ASSERT_EQ(a.code, 0) << a.err;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("\n0.016 scene SampleLayer3\n"), std::string::npos) << a.out;
    // The layer stands alone: the usual first screen must not appear before or after it.
    EXPECT_EQ(a.out.find("scene Home"), std::string::npos);
    EXPECT_EQ(a.out.find("music"), std::string::npos) << "the home screen is never built";
    EXPECT_NE(a.out.find(" effect preload daoshui.ogg\n"), std::string::npos);
    std::size_t first = a.out.find(" log monkey Selected!!!\n");
    // The position is kept because the order matters: the picture reports the touch before its
    // sound starts.
    ASSERT_NE(first, std::string::npos) << a.out;
    EXPECT_LT(first, a.out.find(" effect play daoshui.ogg id=1\n"));
    EXPECT_NE(a.out.find(" effect stop id=1\n"), std::string::npos);
    EXPECT_NE(a.out.find(" probe 100 image=dong_21_1.png"), std::string::npos) << a.out;
}

// The road a child takes on a small tablet: music off, start, the chapter "四支". Its
// passage survives the next launch; the music switch does not.
TEST_F(PrimerBinary, ChapterTapWritesItsFirstPassageAndARelaunchKeepsIt) {
    // Points are given in surface pixels, not in those of the 1024x768 design. The start button at
    // (512, 377) there lies at 512 x 0.78125 = 400 and 377 x 0.625 = 235.6 here, rounded to 236.
    // Text after "#" on a command's line is ignored.
    std::string road = write("road.txt", R"(wait 3
tap 760 44      # the music switch, drawn at 0.75 on an 800-pixel-wide surface
wait 0.1
tap 400 236     # the start button
wait 1          # the fade to the chapter map
tap 408 178     # "四支"
wait 1.5
)");
    std::string file = path("settings");
    Result r = run({"--headless", "--size", "800x480", "--settings", file, "--script", road});
    ASSERT_EQ(r.code, 0) << r.err;
    // The switch comes first, so its effect is seen while the home screen is still up. The passage
    // is saved before the fade to the reading screen.
    const std::vector<std::string> wanted = {"settings set ISPLAY 1",
                                             "music pause",
                                             "transition fade 0.75 LevelView",
                                             "scene LevelView",
                                             "log touch event action id: 3  type: 1",
                                             "settings set SELECTINGDEX 8",
                                             "transition fade 1 JingDu",
                                             "scene JingDu"};
    EXPECT_EQ(missingInOrder(r.out, wanted), "") << r.out;
    EXPECT_EQ(settings(file)["SELECTINGDEX"], (std::variant<float, int>(8)));

    // The same settings file is used again, with a script that touches nothing, so what is read
    // afterwards comes from the first run or from the launch itself.
    r = run({"--headless", "--size", "800x480", "--settings", file, "--script",
             write("s.txt", "wait 0.5\n")});
    ASSERT_EQ(r.code, 0) << r.err;
    auto values = settings(file);
    EXPECT_EQ(values["SELECTINGDEX"], (std::variant<float, int>(8)));
    // The first run had set 1, and every launch puts 2 back.
    EXPECT_EQ(values["ISPLAY"], (std::variant<float, int>(2)));
}

// On to the reading screen on three surfaces: passage 8 shows scrolled to its top, the
// record button reaches the host, the arrows are refused while recording, and the next
// arrow opens passage 9 afterwards. Without the host the call is skipped.
TEST_F(PrimerBinary, TheReadingRoadRecordsRefusesTheArrowsWhileBusyAndStepsOn) {
    // The offset follows the height: -300 at 768 becomes -300 x 480 / 768 = -187.5 and -300 x 800
    // / 768 = -312.5. The last case repeats the first size without the host.
    struct Case {
        int w, h;
        const char* offset;  // of the text, scrolled to its top
        bool host;
    } cases[] = {{1024, 768, "(0,-300)", true},
                 {800, 480, "(0,-187.5)", true},
                 {1280, 800, "(0,-312.5)", true},
                 {1024, 768, "(0,-300)", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + (c.host ? "" : " no host"));
        // Turns points of the 1024x768 design into surface pixels, separately for each axis. On
        // 800x480 the start button (512, 377) becomes (400, 235.625).
        float sx = c.w / 1024.0f, sy = c.h / 768.0f;
        auto at = [&](float x, float y) {
            return std::to_string(x * sx) + " " + std::to_string(y * sy);
        };
        // The same arrow is tapped twice, once while recording and once after the stop, so only
        // the state differs between the refusal and the step to the next passage.
        std::string script = "wait 3\ntap " + at(512, 377) +    // the start button
                             "\nwait 1\ntap " + at(522, 285) +  // "四支"
                             "\nwait 1.5\nprobe 3/1\nprobe 3\ntap " + at(570, 502) +  // record
                             "\ntap " + at(934, 384) +  // next, while recording
                             "\ntap " + at(570, 502) +  // stop
                             "\ntap " + at(934, 384) +  // next
                             "\nwait 0.1\nprobe 3/1\n";
        std::vector<std::string> args = {"--headless",
                                         "--size",
                                         std::to_string(c.w) + "x" + std::to_string(c.h),
                                         "--settings",
                                         path("settings"),
                                         "--script",
                                         write("reading.txt", script)};
        if (!c.host) args.push_back("--no-host");
        Result r = run(args);
        ASSERT_EQ(r.code, 0) << r.err;
        // The trace names the call in both cases, so the rest of the expected list can stay the
        // same with and without the host.
        std::string host = c.host ? "host setVideo " : "host skipped setVideo ";
        // The order carries the proof. The message must come between the start and the stop of the
        // recording, and the sound of passage 9 only after the stop.
        const std::vector<std::string> wanted = {
            "effect play 8.ogg",  // the screen is built before the fade to it
            "transition fade 1 JingDu",
            "scene JingDu",
            "probe 3/1 image=春燕衔新泥，",
            std::string("offset=") + c.offset,
            host + "record",
            "messagebox 温馨提示～ | 亲,请关闭播放或者录音哈",
            host + "stopRecord",
            "effect play 9.ogg",
            "text=小树长新枝，"};
        EXPECT_EQ(missingInOrder(r.out, wanted), "") << r.out;
        EXPECT_NE(r.out.find(" text=春燕衔新泥，"), std::string::npos);
    }
}

// primer-headless runs what `primer --headless` runs, trace for trace, without a single
// library of the window's (SDL and its family) loaded; it has no window for the tour.
TEST_F(PrimerBinary, HeadlessBinaryTracesTheSameAndLoadsNoWindowLibrary) {
    write("busy.txt", kBusyScript);
    for (std::string size : {"1024x768", "800x480"}) {
        // The name "a" or "b" and the size make up the settings file, so four runs use four files.
        auto args = [&](const std::string& settings) {
            return std::vector<std::string>{
                "--size",         size,      "--assets", PRIMER_TEST_ASSETS, "--script",
                path("busy.txt"), "--trace", "-",        "--settings",       path(settings + size)};
        };
        std::vector<std::string> windowArgs = args("a");
        // This flag is the only difference between the two command lines apart from the settings
        // file.
        windowArgs.insert(windowArgs.begin(), "--headless");
        Result window = run(windowArgs);
        Result headless = run(args("b"), "", PRIMER_HEADLESS_BINARY_FILE);
        EXPECT_EQ(window.code, 0) << window.err;
        EXPECT_EQ(headless.code, 0) << headless.err;
        EXPECT_EQ(headless.out, window.out) << size;
        // Two traces that broke off early could be equal too, so a minimum length is asked for.
        EXPECT_GT(lines(headless.out).size(), 10u);
        // What the two binaries save must agree as well as what they trace.
        EXPECT_EQ(read(path("a" + size)), read(path("b" + size)));
    }
    // What the dynamic loader brings in, as ldd lists it.
    Result loaded = run({}, "LD_TRACE_LOADED_OBJECTS=1", PRIMER_HEADLESS_BINARY_FILE);
    // With this variable set, the loader prints the libraries and does not run the program.
    // Finding the C library shows that there is a real list, without which the checks for absent
    // names would pass on empty output.
    EXPECT_NE(loaded.out.find("libc.so"), std::string::npos) << loaded.out;
    for (const char* library : {"libSDL2", "libfontconfig", "libX11", "libGL", "libasound"})
        EXPECT_EQ(loaded.out.find(library), std::string::npos) << library << " in\n" << loaded.out;
    // The counter-check: the same method does find SDL in the binary that has a window.
    Result full = run({}, "LD_TRACE_LOADED_OBJECTS=1");
    EXPECT_NE(full.out.find("libSDL2"), std::string::npos) << "the window's binary has SDL";

    // The binary knows the flag and explains the refusal instead of calling it unknown.
    Result tour = run({"--tour", path("pictures")}, "", PRIMER_HEADLESS_BINARY_FILE);
    EXPECT_EQ(tour.code, 2);
    EXPECT_EQ(tour.err,
              "primer: --tour takes pictures of a window; primer-headless has none (run primer)\n");
}

namespace {

// The mouse wheel on every view that scrolls: the chapter map turns its page (down: the
// next, up: back), the read-through table scrolls where the pointer is over it (bouncing,
// but a wheel never leaves it past an end: from the opening offset, which lies past the
// top, it comes to the top), and the passage text moves within its ends.
TEST_F(PrimerBinary, TheWheelTurnsTheMapsPagesAndScrollsTheTableAndThePassageText) {
    // Each probe after a wheel step records where the view then stands. A wheel line gives the
    // pointer's place first and the amount last, where a negative number moves towards the end of
    // the content. The fifth step keeps the column but lies higher, at y 150, outside the table.
    const std::string script = R"(wait 3
tap 512 377
wait 1
wheel 500 400 0 -1
wait 0.5
wheel 500 400 0 1
wait 0.5
tap 836 217
wait 1.5
probe 3
wheel 500 400 0 -1
probe 3
wheel 500 400 0 -2
probe 3
wheel 500 150 0 -3
probe 3
tap 62 62
wait 1
tap 522 285
wait 1.5
probe 3
wheel 500 200 0 -2
probe 3
wheel 500 200 0 -20
probe 3
wheel 500 200 0 1
probe 3
)";
    Result r =
        run({"--headless", "--settings", path("settings"), "--script", write("wheel.txt", script)});
    ASSERT_EQ(r.code, 0) << r.err;
    // One notch is 40 points: two take the table from -7300 to -7220 and the text from -300 to
    // -220. The first notch would give -7440, still beyond the top, so the table goes to -7300.
    // Twenty notches would take the text 800 points on, so it stops at 0, and one back gives -40.
    // The repeated -7220 needs a probe line of its own, which shows that the step over the title
    // moved nothing.
    const std::vector<std::string> wanted = {"log current page index: 1",
                                             "log current page index: 0",
                                             "scene TongDu",
                                             "offset=(0,-7480)",
                                             "offset=(0,-7300)",
                                             "offset=(0,-7220)",
                                             "offset=(0,-7220)",  // over the title, not the table
                                             "scene JingDu",
                                             "offset=(0,-300)",
                                             "offset=(0,-220)",
                                             "offset=(0,0)",
                                             "offset=(0,-40)"};
    EXPECT_EQ(missingInOrder(r.out, wanted), "") << r.out;
}

}  // namespace
