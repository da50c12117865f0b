/*
 * Runs a settings store against real files in a temporary folder and checks three things: the
 * values it returns, the bytes and names left on disk, and the lines it logs. Most tests prepare a
 * file, open a store on it, and then open a second store to learn what truly reached the disk.
 * Others bring in a competitor, either a forked process or a second descriptor holding the lock,
 * to show that writes stay whole and no update is lost. Values set in a store stay readable from
 * it even when the file cannot be written.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/store/FileSettings.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/headless/TraceWriter.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::FileSettings;

namespace {

// A file that cannot be opened reads as an empty string, which the test that polls a file still to
// be created relies on.
std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void write(const std::string& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

class FileSettingsTest : public ::testing::Test {
  protected:
    // A directory iterator promises no order, so the names are sorted to be comparable with a
    // fixed list. Folders are listed too.
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // Searches all lines since the test began, not just the newest, so a false answer holds for
    // the whole test so far.
    bool logged(const std::string& part) const {
        for (const std::string& line : log.lines())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
    // Members are built in this order and destroyed in reverse: the path needs the folder, the log
    // needs the trace, and the folder goes last.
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
        // 800 / 768 is 1.041666..., which no float holds exactly, so the stored text must carry
        // enough digits to give back the same float.
        s.setFloat("HEIGHT", 800.0f / 768.0f);
        s.setInt("SELECTINGDEX", 43);
    }
    FileSettings again(path, log, trace);
    EXPECT_EQ(again.getFloat("HEIGHT"), 800.0f / 768.0f);  // bit-exact round trip
    EXPECT_EQ(again.getInt("SELECTINGDEX"), 43);
    EXPECT_EQ(files(), (std::vector<std::string>{"settings", "settings.lock"}))
        << "no temporary file left";
    // The last trace line is still the set, although a second store has been opened and read
    // since: neither of these is traced.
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
    // Numbers out of range are dropped, not clamped: 99999999999 is above the largest int and 1e39
    // above the largest float, about 3.4e38. The case with a zero byte passes its length, 20 + 11
    // = 31, because a string built from the bare literal would end at that byte.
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
        // The folder is shared by all cases, so the copies number on from 1 and none may overwrite
        // an earlier one. The repair happens on opening; no value has been set yet.
        EXPECT_EQ(read(aside), c.text);
        EXPECT_TRUE(logged("kept as " + aside));
        FileSettings::Values onDisk;
        EXPECT_TRUE(FileSettings::parse(read(path), onDisk).empty()) << read(path);
        EXPECT_EQ(FileSettings(path, log, trace).getInt("SELECTINGDEX"), c.selecting);
    }
    // The last case has a line of 300 characters, and still the log line stays short.
    EXPECT_LT(log.lines().back().size(), 200u);
}

TEST_F(FileSettingsTest, EmptyOrOversizedFileIsNotAValidStore) {
    write(path, "");
    { FileSettings s(path, log, trace); }
    EXPECT_TRUE(logged("settings file " + path + " is empty")) << "an interrupted write";

    // The first line is well formed, yet the key reads 0 below: a file over the bound is set aside
    // without taking any value from it.
    std::string big = "SELECTINGDEX int 7\n" + std::string(FileSettings::kMaxBytes, '#');
    write(path, big);
    FileSettings s(path, log, trace);
    EXPECT_EQ(s.getInt("SELECTINGDEX"), 0);
    EXPECT_TRUE(logged("is larger than 64 KiB"));
    // Number 1 also shows that the empty file earlier in this test left no copy.
    EXPECT_EQ(read(path + ".damaged-1"), big) << "moved aside whole";
    EXPECT_LT(read(path).size(), 100u);
}

TEST_F(FileSettingsTest, FloatReadAsAnIntegerIsCutAndClamped) {
    struct Case {
        const char* value;
        int wanted;
    };
    // Fractions are cut towards zero. 2147483520 is the largest float below 2^31, where floats lie
    // 128 apart, and converts as it is; 2147483648 is one more than INT_MAX and is clamped. C++
    // leaves the conversion of a float outside int's range undefined, so the bounds must be tested
    // before the cast.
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
    // Infinities and NaN count as readable values, so no line was dropped.
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileSettingsTest, TemporaryFilesLeftByACrashAreRemoved) {
    std::string own = "settings.tmp." + std::to_string(::getpid()) + ".";
    // Of these, only two should stay: the fresh file bearing this running process's id, and the
    // one that belongs to another file name. The old one goes for its age, the one without an id
    // has no owner to protect it, and 2147483646 is above any process id Linux gives out.
    for (const std::string& name :
         {own + "fresh", own + "old", std::string("settings.tmp"),
          std::string("settings.tmp.2147483646.gone"), std::string("other.tmp.2147483646.x")})
        write(dir.path(name), "half a write");
    fs::last_write_time(dir.path(own + "old"),
                        fs::file_time_type::clock::now() - std::chrono::hours(2));
    // Opening alone does the clearing, and it creates neither a settings file nor a lock, as the
    // list below shows.
    FileSettings s(path, log, trace);
    // A temporary file of a running process may be that process's write under way.
    EXPECT_EQ(files(), (std::vector<std::string>{"other.tmp.2147483646.x", own + "fresh"}));
    EXPECT_TRUE(logged("left over by an interrupted write"));
}

// What a log hears, with each line's level.
struct LevelSink : engine::LogSink {
    std::vector<std::pair<Level, std::string>> lines;
    void line(Level level, std::string_view text) override { lines.emplace_back(level, text); }
};

TEST_F(FileSettingsTest, FailedWriteKeepsThePreviousFileAndSaysItsOwnReasonOnce) {
    { FileSettings(path, log, trace).setInt("SELECTINGDEX", 8); }
    std::string before = read(path);
    LevelSink heard;
    headless::TraceLog watched{trace, false, true, &heard};
    FileSettings s(path, watched, trace);
    // Files of this process may grow to a few bytes only: each write stops short, as on a
    // full disk, and the next write of the rest says why.
    rlimit old{};
    getrlimit(RLIMIT_FSIZE, &old);
    rlimit tiny = old;
    // Only the soft limit is lowered. An unprivileged process cannot raise its hard limit again,
    // and the old value must come back before the checks.
    tiny.rlim_cur = 8;
    // Passing the limit raises SIGXFSZ, which by default ends the process. Ignored, it lets the
    // write fail with EFBIG instead.
    auto previous = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &tiny);
    // If the short first write were reported through errno as it stands, the log would name this
    // stale error and not EFBIG.
    errno = ENOENT;  // what an earlier call may leave
    s.setInt("SELECTINGDEX", 12);
    s.setInt("ISPLAY", 1);
    setrlimit(RLIMIT_FSIZE, &old);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(s.getInt("SELECTINGDEX"), 12);  // kept in memory for this run
    EXPECT_EQ(read(path), before);
    // The first failure is a warning (a window without a trace shows it), the next a line.
    std::string why = "settings not saved to " + path + ": " + std::strerror(EFBIG);
    using Level = engine::LogSink::Level;
    EXPECT_EQ(heard.lines, (std::vector<std::pair<Level, std::string>>{{Level::Warning, why},
                                                                       {Level::Debug, why}}));
    EXPECT_EQ(files(), (std::vector<std::string>{"settings", "settings.lock"}));
}

TEST_F(FileSettingsTest, FileInAMissingFolderIsKeptInMemoryAndTheFolderNamed) {
    write(dir.path("plain"), "a file, not a folder");
    struct Case {
        std::string folder, why;
    };
    // The last folder is a plain file, so the lookup fails for another reason than a missing name,
    // and the log must tell the two apart.
    for (const Case& c : {Case{dir.path("gone"), "No such file or directory"},
                          Case{dir.path("gone/deeper"), "No such file or directory"},
                          Case{dir.path("plain"), "Not a directory"}}) {
        SCOPED_TRACE(c.folder);
        headless::TraceLog l{trace};
        std::string file = c.folder + "/settings";
        FileSettings s(file, l, trace);
        s.setInt("ISPLAY", 2);
        EXPECT_EQ(s.getInt("ISPLAY"), 2);
        // Exactly one line, though the store was both opened and written to.
        EXPECT_EQ(l.lines(), std::vector<std::string>{"settings file " + file + ": no folder " +
                                                      c.folder + " (" + c.why +
                                                      "): settings kept in memory for this run"});
    }
    EXPECT_EQ(files(), std::vector<std::string>{"plain"});
}

TEST_F(FileSettingsTest, TwoProcessesOnOneFileNeverSeeAHalfWrittenOne) {
    // Each process opens the store and writes a key of its own, over and over; any empty,
    // damaged or lost file shows in its log.
    auto hammer = [&](const std::string& key) {
        // Each process builds its own trace and log after the fork, so the lines it returns are
        // those of its own stores.
        headless::TraceWriter t;
        headless::TraceLog l{t};
        for (int i = 0; i < 400; ++i) FileSettings(path, l, t).setInt(key, i);
        return l.lines();
    };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit ends the child without running the test framework's exit work a second time; the exit
    // status alone carries its verdict.
    if (child == 0) _exit(hammer("CHILD").empty() ? 0 : 1);
    std::vector<std::string> parentLog = hammer("PARENT");
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child saw damage";
    // The message is evaluated only when the comparison fails, and then the list has a first line
    // to show.
    EXPECT_EQ(parentLog, std::vector<std::string>{}) << parentLog.front();
    FileSettings::Values values;
    EXPECT_TRUE(FileSettings::parse(read(path), values).empty());
    EXPECT_EQ(files(), (std::vector<std::string>{"settings", "settings.lock"}));
}

TEST_F(FileSettingsTest, EmptyPathKeepsValuesInMemoryOnly) {
    FileSettings s("", log, trace);
    s.setInt("ISPLAY", 2);
    EXPECT_EQ(s.getInt("ISPLAY"), 2);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

TEST_F(FileSettingsTest, DeviceFifoSocketOrFolderIsRefusedAndLeftAlone) {
    std::string fifo = dir.path("fifo"), socketPath = dir.path("socket"), folder = dir.path("d");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::snprintf(addr.sun_path, sizeof addr.sun_path, "%s", socketPath.c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    fs::create_directory(folder);
    struct Case {
        std::string path;
        std::string kind;
        fs::file_type type;
    };
    std::vector<Case> cases = {
        {fifo, "a FIFO", fs::file_type::fifo},  // opened for reading, it would wait forever
        {socketPath, "a socket", fs::file_type::socket},
        {folder, "a folder", fs::file_type::directory},
    };
    // A store run as root that took a device for a file would replace it: a copy of
    // /dev/null of its own (never the real one), which only root can make.
    std::string device = dir.path("null");
    // Without the right to make devices the call fails and the case is left out; the other kinds
    // are still tested.
    if (::mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0)
        cases.push_back({device, "a character device", fs::file_type::character});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        headless::TraceWriter t;
        headless::TraceLog l{t};
        // Counting the entries before and after catches any file made beside the path, whatever
        // its name. Counting uses up the iterator, so a new one is made afterwards.
        auto before = fs::directory_iterator(fs::path(c.path).parent_path());
        std::size_t entries = std::distance(before, fs::directory_iterator());
        {
            FileSettings s(c.path, l, t);
            s.setInt("SELECTINGDEX", 9);
            EXPECT_EQ(s.getInt("SELECTINGDEX"), 9) << "kept in memory";
        }
        EXPECT_EQ(l.lines(), std::vector<std::string>{"settings file " + c.path + " is " + c.kind +
                                                      ", not a regular file: settings kept in "
                                                      "memory for this run"});
        // symlink_status looks at the entry itself without following links, so a replacement by a
        // regular file would show here.
        EXPECT_EQ(fs::symlink_status(c.path).type(), c.type);
        auto after = fs::directory_iterator(fs::path(c.path).parent_path());
        EXPECT_EQ(std::size_t(std::distance(after, fs::directory_iterator())), entries)
            << "no lock, temporary or damaged copy beside it";
    }
    ::close(sock);
}

TEST_F(FileSettingsTest, SymlinkIsFollowedAndItsTargetReplacedInItsOwnFolder) {
    fs::create_directory(dir.path("dotfiles"));
    std::string target = dir.path("dotfiles/settings");
    write(target, "SELECTINGDEX int 4\nWIDTH float abc\n");  // damaged: copied aside
    // The target is relative, so it has to be resolved from the link's folder and not from the
    // process's working directory.
    fs::create_symlink("dotfiles/settings", path);
    {
        FileSettings s(path, log, trace);
        EXPECT_EQ(s.getInt("SELECTINGDEX"), 4);
        s.setInt("ISPLAY", 2);
    }
    EXPECT_TRUE(fs::is_symlink(path)) << "the link is kept";
    EXPECT_EQ(fs::read_symlink(path), "dotfiles/settings");
    EXPECT_EQ(FileSettings(path, log, trace).getInt("ISPLAY"), 2);
    // The lock and the damaged copy lie beside the target, not beside the link.
    EXPECT_EQ(files(), (std::vector<std::string>{"dotfiles", "settings"}));
    std::vector<std::string> beside;
    for (const auto& e : fs::directory_iterator(dir.path("dotfiles")))
        beside.push_back(e.path().filename().string());
    std::sort(beside.begin(), beside.end());
    EXPECT_EQ(beside,
              (std::vector<std::string>{"settings", "settings.damaged-1", "settings.lock"}));

    // A loop of links names no file at all.
    fs::create_symlink("loop-b", dir.path("loop-a"));
    fs::create_symlink("loop-a", dir.path("loop-b"));
    FileSettings loop(dir.path("loop-a"), log, trace);
    loop.setInt("ISPLAY", 1);
    EXPECT_TRUE(logged("is a loop of symbolic links, not a regular file"));
    EXPECT_TRUE(fs::is_symlink(dir.path("loop-a")));
}

TEST_F(FileSettingsTest, StoreNeverWritesAFileItWouldNotReadBack) {
    // Just under the bound: the store reads it, and a few more keys would carry it over.
    std::string text = "# primer settings\n";
    // Filling stops at most 40 bytes below the bound, and a line here takes under 20, so the file
    // itself is still accepted. The new WIDTH, HEIGHT and ISPLAY lines together need more than 40.
    for (int i = 0; text.size() < FileSettings::kMaxBytes - 40; ++i)
        text += "KEY" + std::to_string(100000 + i) + " int " + std::to_string(i) + "\n";
    write(path, text);
    {
        FileSettings s(path, log, trace);
        EXPECT_EQ(s.getInt("KEY100007"), 7);
        s.setFloat("WIDTH", 1.0f);
        s.setFloat("HEIGHT", 800.0f / 768.0f);
        s.setInt("ISPLAY", 2);
        EXPECT_EQ(s.getInt("ISPLAY"), 2) << "kept for this run";
    }
    EXPECT_LE(read(path).size(), FileSettings::kMaxBytes);
    EXPECT_TRUE(logged("bytes would pass the 64 KiB a store reads; the file keeps what it held"));
    FileSettings again(path, log, trace);
    EXPECT_EQ(again.getInt("KEY100007"), 7) << "nothing stored is lost";
    // The log is the same one throughout, so neither opening met a file over the bound.
    EXPECT_FALSE(logged("larger than"));
}

TEST_F(FileSettingsTest, TwoProcessesOnOneFileLoseNoUpdate) {
    // Each process keeps one store open and writes its own key over and over; after each
    // write a fresh store must read back what it wrote. A write of the other process made
    // from its own (older) view of the file would take it back.
    auto hammer = [&](const std::string& key) {
        headless::TraceWriter t;
        headless::TraceLog l{t};
        // This store stays open for the whole loop, so its view of the file ages whenever the
        // other process writes. Each set must therefore take in the file's current keys before it
        // replaces the file.
        FileSettings mine(path, l, t);
        int lost = 0;
        for (int i = 1; i <= 300; ++i) {
            mine.setInt(key, i);
            lost += FileSettings(path, l, t).getInt(key) != i;
        }
        return lost;
    };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // An exit status keeps only 8 bits, so 256 lost updates would read as 0. The cap at 255 keeps
    // every failure visible, as up to 300 can be lost.
    if (child == 0) _exit(std::min(hammer("CHILD"), 255));
    int parentLost = hammer("PARENT");
    int status = 0;
    waitpid(child, &status, 0);
    // The exit status has a meaning only if the child ended by itself, hence the assertion first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "updates of the child lost";
    EXPECT_EQ(parentLost, 0) << "updates of the parent lost";
    FileSettings last(path, log, trace);
    EXPECT_EQ(last.getInt("CHILD"), 300);
    EXPECT_EQ(last.getInt("PARENT"), 300);
}

TEST_F(FileSettingsTest, LockNotHadInTimeIsLoggedAndTheWriteGoesAhead) {
    { FileSettings(path, log, trace).setInt("ISPLAY", 2); }
    // Opened without O_CREAT: the lock file must already exist from the store's write above. flock
    // ties a lock to the open file description, so this second opening shuts the store out just as
    // another process would.
    int other = ::open((path + ".lock").c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0) << "a process that holds the lock and hangs";
    FileSettings s(path, log, trace, std::chrono::milliseconds(20));
    s.setInt("SELECTINGDEX", 30);
    ::close(other);
    EXPECT_TRUE(logged("settings file " + path +
                       " not locked (held by another process for 20 ms): writing without "
                       "the lock"));
    FileSettings again(path, log, trace);
    EXPECT_EQ(again.getInt("SELECTINGDEX"), 30);
    EXPECT_EQ(again.getInt("ISPLAY"), 2);
}

TEST_F(FileSettingsTest, OnItsThreadAWriteWaitingForTheLockHoldsUpNoCaller) {
    { FileSettings(path, log, trace).setInt("ISPLAY", 2); }
    std::string before = read(path);
    int other = ::open((path + ".lock").c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX), 0) << "another process holds the lock for a while";
    // Should a set wait for the lock after all, this lets it go after 20 s, and says so.
    std::mutex m;
    std::condition_variable cv;
    bool setsDone = false;
    std::atomic<bool> letGo{false};
    // Without this thread a set that waited for the lock would block the test for the store's full
    // hour. After 20 s it sets letGo and then unlocks, in that order, so the flag is already true
    // once the blocked set returns.
    std::thread watchdog([&] {
        std::unique_lock<std::mutex> lock(m);
        if (!cv.wait_for(lock, std::chrono::seconds(20), [&] { return setsDone; })) {
            letGo = true;
            ::flock(other, LOCK_UN);
        }
    });
    // The long wait keeps the store's thread from giving up on the lock and writing without it,
    // which would change the file during the checks.
    FileSettings s(path, log, trace, std::chrono::hours(1), FileSettings::Writes::onThread);
    s.setInt("SELECTINGDEX", 30);
    {
        engine::Settings::Batch batch(s);
        s.setInt("SELECTINGDEX", 31);
        s.setFloat("VOLUME", 0.5f);
    }
    bool heldThroughout = !letGo;
    {
        // The flag changes under the mutex, so the watchdog cannot test it, miss the notification
        // and then sleep on.
        std::lock_guard<std::mutex> lock(m);
        setsDone = true;
    }
    cv.notify_one();
    watchdog.join();
    EXPECT_TRUE(heldThroughout) << "a set waited for another process's lock";
    EXPECT_EQ(s.getInt("SELECTINGDEX"), 31) << "the values change at once";
    EXPECT_EQ(read(path), before) << "the write waits for the lock, not the caller";
    ::close(other);
    // Closing the descriptor has released the lock. The flush waits for the pending writes,
    // without which the next store could open the file too early.
    s.flush();
    FileSettings again(path, log, trace);
    EXPECT_EQ(again.getInt("SELECTINGDEX"), 31) << "the writes in the order they were made";
    EXPECT_EQ(again.getFloat("VOLUME"), 0.5f);
    EXPECT_EQ(again.getInt("ISPLAY"), 2);
    // A key another process writes comes back with the store's next write.
    again.setInt("OTHER", 7);
    s.setInt("ISPLAY", 1);
    s.flush();
    EXPECT_EQ(s.getInt("OTHER"), 7);
    EXPECT_EQ(FileSettings(path, log, trace).getInt("ISPLAY"), 1);
    EXPECT_FALSE(logged("not locked"));
}

TEST_F(FileSettingsTest, OnItsThreadAKillAtAnyMomentLeavesAWholeFile) {
    // The child writes a count over and over on the store's thread; the parent reads the
    // file meanwhile, then kills the child in the middle of its writes.
    constexpr int kCounts = 200'000;
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The store is made after the fork, because a forked child has only the thread that called
        // fork and would lack the store's writer.
        headless::TraceWriter t;
        headless::TraceLog l{t};
        FileSettings s(path, l, t, FileSettings::kLockWait, FileSettings::Writes::onThread);
        for (int i = 1; i <= kCounts; ++i) {
            s.setInt("COUNT", i);
            if (i % 64 == 0) ::usleep(50);
        }
        _exit(0);
    }
    int seen = 0, reads = 0, damaged = 0;
    // Polling ends once count 3000 is seen, far below the child's 200000, so the kill normally
    // lands among its writes. The cap on reads ends the loop even if the child never gets that
    // far.
    for (; reads < 20'000 && seen < 3'000; ++reads) {
        std::string text = read(path);
        if (text.empty()) continue;  // no file yet
        FileSettings::Values values;
        // A text counts as damaged if the parser drops a line or if COUNT is missing, since a file
        // cut at a line's end would still parse.
        damaged += !FileSettings::parse(text, values).empty() || !values.count("COUNT");
        seen = std::max(seen, FileSettings::intOf(values, "COUNT"));
    }
    ::kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(damaged, 0) << "of " << reads << " reads while the child wrote";
    EXPECT_GT(seen, 0) << "the child's writes reached the file";
    FileSettings after(path, log, trace);
    // Writes made between the last read and the kill may have raised the count, but it can never
    // fall below one already seen.
    EXPECT_GE(after.getInt("COUNT"), seen);
    EXPECT_LE(after.getInt("COUNT"), kCounts);
    // At most the killed write's temporary file, which the next store removes.
    for (const std::string& line : log.lines())
        EXPECT_NE(line.find("left over by an interrupted write"), std::string::npos) << line;
}

}  // namespace

namespace {

// Tells a replaced file from an untouched one. A new file renamed over the old exists beside it
// for a moment, so the two numbers differ, while writing in place would keep the number. A missing
// file gives 0.
ino_t inode(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Writes inside a batch read back and are traced at once, but the file is replaced once,
// when the outermost batch ends: until then it is the previous file, whole.
TEST_F(FileSettingsTest, WritesInABatchReachTheFileTogetherAtItsEnd) {
    FileSettings s(path, log, trace);
    s.setInt("ISPLAY", 1);
    const std::string before = read(path);
    const ino_t written = inode(path);
    {
        engine::Settings::Batch outer(s);
        s.setFloat("WIDTH", 1.25f);
        {
            engine::Settings::Batch inner(s);
            s.setFloat("HEIGHT", 0.8f);
        }
        s.setInt("ISPLAY", 2);
        EXPECT_EQ(s.getInt("ISPLAY"), 2);
        EXPECT_EQ(trace.lines().back(), "0.000 settings set ISPLAY 2");
        // Ending the inner batch must not write, because the outer one is still open.
        EXPECT_EQ(read(path), before) << "the nested batch's end wrote nothing";
        EXPECT_EQ(inode(path), written);
    }
    EXPECT_NE(inode(path), written);
    FileSettings again(path, log, trace);
    EXPECT_EQ(again.getFloat("WIDTH"), 1.25f);
    EXPECT_EQ(again.getFloat("HEIGHT"), 0.8f);
    EXPECT_EQ(again.getInt("ISPLAY"), 2);
    EXPECT_EQ(files(), (std::vector<std::string>{"settings", "settings.lock"}));
    // The number is taken anew, since the outer batch has replaced the file.
    const ino_t batched = inode(path);
    { engine::Settings::Batch nothing(s); }
    EXPECT_EQ(inode(path), batched) << "a batch that set nothing writes nothing";
}

// A start sets what the last run left: the file already holds those bytes and is left as
// it is; a value that differs is written.
TEST_F(FileSettingsTest, WriteOfTheBytesTheFileHoldsLeavesItAlone) {
    {
        FileSettings first(path, log, trace);
        engine::Settings::Batch launch(first);
        first.setFloat("WIDTH", 1.25f);
        first.setInt("ISPLAY", 1);
    }
    const std::string before = read(path);
    const ino_t written = inode(path);
    FileSettings s(path, log, trace);
    {
        engine::Settings::Batch launch(s);
        s.setFloat("WIDTH", 1.25f);
        s.setInt("ISPLAY", 1);
    }
    // The same holds for a single set outside a batch: equal bytes leave the inode as it was.
    s.setInt("ISPLAY", 1);
    EXPECT_EQ(inode(path), written);
    EXPECT_EQ(read(path), before);
    EXPECT_EQ(trace.lines().back(), "0.000 settings set ISPLAY 1") << "still traced";
    s.setInt("ISPLAY", 2);
    // A changed value replaces the file, which shows that the equal numbers above came from
    // skipped writes and not from writing in place.
    EXPECT_NE(inode(path), written);
    EXPECT_EQ(FileSettings(path, log, trace).getInt("ISPLAY"), 2);
    EXPECT_EQ(files(), (std::vector<std::string>{"settings", "settings.lock"}));
}

}  // namespace
