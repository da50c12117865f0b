/*
 * Checks a key-value store that keeps typed values as text lines in a file, mostly by writing a
 * file by hand, opening a store on it and looking at the values, the log and the directory
 * afterwards. Opening is when damage is repaired and leftovers are removed; each set call saves at
 * once. The tests therefore reopen the path to prove that a value came from disk and not from
 * memory. The later tests force a failed write and let two processes compete for one file.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/FileSettings.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/headless/TraceWriter.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::FileSettings;

namespace {

// Binary mode keeps carriage returns and zero bytes as they are, so damaged content can be
// compared byte for byte. A file that cannot be opened reads as an empty string.
std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write(const std::string& p, const std::string& text) {
    // The temporary stream is closed at the end of this statement, so the whole text is in the
    // file before a store opens it.
    std::ofstream(p, std::ios::binary) << text;
}

class FileSettingsTest : public ::testing::Test {
  protected:
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        // Directory iteration has no defined order; sorting makes the list comparable.
        std::sort(names.begin(), names.end());
        return names;
    }
    bool logged(const std::string& part) const {
        for (const std::string& line : log.lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    testsupport::TempDir dir{"primer-settings"};
    std::string path = dir.path("settings");
    headless::TraceWriter trace;
    headless::TraceLog log{trace};
};

TEST_F(FileSettingsTest, ValuesSurviveANewStoreAndMissingKeysReadZero) {
    {
        FileSettings s(path, log, trace);
        EXPECT_EQ(s.getInt("SELECTINGDEX"), 0);
        EXPECT_EQ(s.getFloat("WIDTH"), 0.0f);
        // 800/768 has no exact binary form, so the text must carry enough digits to give back the
        // very same float.
        s.setFloat("HEIGHT", 800.0f / 768.0f);
        s.setInt("SELECTINGDEX", 43);
    }
    FileSettings again(path, log, trace);
    EXPECT_EQ(again.getFloat("HEIGHT"), 800.0f / 768.0f);  // bit-exact round trip
    EXPECT_EQ(again.getInt("SELECTINGDEX"), 43);
    EXPECT_EQ(files(), std::vector<std::string>{"settings"}) << "no temporary file left";
    // Also shows that neither opening the second store nor reading from it adds a trace line.
    EXPECT_EQ(trace.lines().back(), "0.000 settings set SELECTINGDEX 43");
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileSettingsTest, DamagedFileKeepsEveryReadableLineAndACopyOfItself) {
    struct Case {
        std::string text;
        int selecting;      // what SELECTINGDEX reads afterwards
        int droppedLine;    // the first line dropped
        std::string shown;  // how the log shows it
    };
    // Among the less obvious cases, 99999999999 does not fit an int and 1e39 is beyond the largest
    // float, about 3.4e38. The key with a zero byte needs its length of 31 (20 bytes for the first
    // line, 11 for the second), or the string would end at that byte.
    const Case cases[] = {
        {"WIDTH float abc\nSELECTINGDEX int 12\n", 12, 1, "WIDTH float abc"},
        {"SELECTINGDEX int 12\nWIDTH\n", 12, 2, "WIDTH"},
        {"X double 1\nSELECTINGDEX int 12\n", 12, 1, "X double 1"},
        {"SELECTINGDEX int 12\nA int 1 2\n", 12, 2, "A int 1 2"},
        {"SELECTINGDEX int 99999999999\n", 0, 1, "SELECTINGDEX int 99999999999"},
        {"WIDTH float 1e39\nSELECTINGDEX int 3\n", 3, 1, "WIDTH float 1e39"},
        {std::string("SELECTINGDEX int 12\nK\0EY int 1\n", 31), 12, 2, "K\\x00EY int 1"},
        {"\x89PNG\r\n\x1a\n" + std::string(300, 'z'), 0, 1, "\\x89PNG\\r"},
    };
    int copy = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        write(path, c.text);
        FileSettings s(path, log, trace);
        EXPECT_EQ(s.getInt("SELECTINGDEX"), c.selecting);
        EXPECT_TRUE(logged("line " + std::to_string(c.droppedLine) + " dropped: \"" + c.shown))
            << log.lines().back();
        // Every damaged file has a copy of its own; the file holds what could be read.
        std::string aside = path + ".damaged-" + std::to_string(++copy);
        EXPECT_EQ(read(aside), c.text);
        EXPECT_TRUE(logged("kept as " + aside));
        FileSettings::Values onDisk;
        // The repaired file must parse without complaint, so the next start neither loses values
        // nor makes another copy.
        EXPECT_TRUE(FileSettings::parse(read(path), onDisk).empty()) << read(path);
        EXPECT_EQ(FileSettings(path, log, trace).getInt("SELECTINGDEX"), c.selecting);
    }
    // The last case holds a line of 300 characters, yet damaged content must not flood the log.
    EXPECT_LT(log.lines().back().size(), 200u);
}

TEST_F(FileSettingsTest, EmptyOrOversizedFileIsNotAValidStore) {
    write(path, "");
    { FileSettings s(path, log, trace); }
    EXPECT_TRUE(logged("settings file " + path + " is empty")) << "an interrupted write";

    // 19 bytes over the limit. The first line is readable by itself, but an oversized file is not
    // salvaged line by line, so the value reads 0.
    std::string big = "SELECTINGDEX int 7\n" + std::string(FileSettings::kMaxBytes, '#');
    write(path, big);
    FileSettings s(path, log, trace);
    EXPECT_EQ(s.getInt("SELECTINGDEX"), 0);
    EXPECT_TRUE(logged("is larger than 64 KiB"));
    EXPECT_EQ(read(path + ".damaged-1"), big) << "moved aside whole";
    EXPECT_LT(read(path).size(), 100u);
}

TEST_F(FileSettingsTest, FloatReadAsAnIntegerIsCutAndClamped) {
    struct Case {
        const char* value;
        int wanted;
    };
    // Converting an out-of-range float to int is undefined in C++, hence the clamping. 2147483520
    // is the largest float below 2^31, as floats are 128 apart there, and passes unchanged; the
    // next one, 2^31 itself, becomes INT_MAX.
    const Case cases[] = {
        {"2.9", 2},
        {"-2.9", -2},
        {"nan", 0},
        {"-nan", 0},
        {"inf", INT_MAX},
        {"-inf", INT_MIN},
        {"1e30", INT_MAX},
        {"-1e30", INT_MIN},
        {"2147483520", 2147483520},
        {"2147483648", INT_MAX},
        {"-2147483648", INT_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        write(path, std::string("K float ") + c.value + "\n");
        EXPECT_EQ(FileSettings(path, log, trace).getInt("K"), c.wanted);
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileSettingsTest, TemporaryFilesLeftByACrashAreRemoved) {
    std::string own = "settings.tmp." + std::to_string(::getpid()) + ".";
    // Only the fresh file survives among those of this store. The old one goes for its age
    // although its process is running, the second-last because no process has that id, and the
    // plain one names no process at all. The last belongs to another file name and is left alone.
    for (const std::string& name :
         {own + "fresh", own + "old", std::string("settings.tmp"),
          std::string("settings.tmp.2147483646.gone"), std::string("other.tmp.2147483646.x")})
        write(dir.path(name), "half a write");
    fs::last_write_time(dir.path(own + "old"),
                        fs::file_time_type::clock::now() - std::chrono::hours(2));
    FileSettings s(path, log, trace);
    // A temporary file of a running process may be that process's write under way.
    EXPECT_EQ(files(), (std::vector<std::string>{"other.tmp.2147483646.x", own + "fresh"}));
    EXPECT_TRUE(logged("left over by an interrupted write"));
}

TEST_F(FileSettingsTest, FailedWriteKeepsThePreviousFile) {
    { FileSettings(path, log, trace).setInt("SELECTINGDEX", 8); }
    std::string before = read(path);
    FileSettings s(path, log, trace);
    // Files of this process may grow to a few bytes only: the write fails half way.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    // Only the soft limit is lowered; the hard one stays, so the process may raise the limit again
    // afterwards.
    rlimit tiny = old;
    tiny.rlim_cur = 8;
    // The default action of SIGXFSZ ends the process. Ignored, it lets the write past 8 bytes
    // return an error that the store can handle.
    auto previous = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    s.setInt("SELECTINGDEX", 12);
    // Lifted before the checks, since test output redirected to a file would hit the same limit.
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(s.getInt("SELECTINGDEX"), 12);  // kept in memory for this run
    EXPECT_EQ(read(path), before);
    EXPECT_TRUE(logged("settings not saved"));
    EXPECT_EQ(files(), std::vector<std::string>{"settings"});
}

TEST_F(FileSettingsTest, TwoProcessesOnOneFileNeverSeeAHalfWrittenOne) {
    // Each process opens the store and writes a key of its own, over and over; any empty,
    // damaged or lost file shows in its log.
    auto hammer = [&](const std::string& key) {
        headless::TraceWriter t;
        headless::TraceLog l{t};
        // A new store in each round reads the file before it writes, so every round can run into
        // the other process's write.
        for (int i = 0; i < 400; ++i) FileSettings(path, l, t).setInt(key, i);
        return l.lines();
    };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child's log lives in its own memory, so the exit status carries the result. _exit skips
    // the flushing of stdio buffers copied from the parent, which would print their content twice.
    if (child == 0) _exit(hammer("CHILD").empty() ? 0 : 1);
    // Runs before waitpid so that both processes write at the same time.
    std::vector<std::string> parentLog = hammer("PARENT");
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child saw damage";
    // front() is evaluated only when the check fails, and then the list is not empty.
    EXPECT_EQ(parentLog, std::vector<std::string>{}) << parentLog.front();
    FileSettings::Values values;
    EXPECT_TRUE(FileSettings::parse(read(path), values).empty());
    EXPECT_EQ(files(), std::vector<std::string>{"settings"});
}

TEST_F(FileSettingsTest, EmptyPathKeepsValuesInMemoryOnly) {
    FileSettings s("", log, trace);
    s.setInt("ISPLAY", 2);
    EXPECT_EQ(s.getInt("ISPLAY"), 2);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
