/*
 * Checks what a store of practice takes keeps through restarts, damage, full or read-only disks,
 * locks and a kill, using SQLite files on disk and forked processes. Made-up voices go in through
 * add, and the tests compare what takes and latestSound give back, often from a second store
 * opened once the first is closed. The sign of the id from add shows where a take went: positive
 * for the file, negative for this run's memory. Log lines are checked too, since a store that
 * turns to memory or sets a file aside says so. Children report by exit code or pipe, because
 * their assertions do not reach the parent.
 */
#include "platform/practicelog/PracticeStore.h"
#include "platform/practicelog/TakeKeeper.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "tests/support/RecordingLog.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using practicelog::PracticeStore;
using practicelog::TakeAudio;
using practicelog::TakeRecord;
using practicelog::TakeSound;
using practicelog::TakeVerdict;

// A voice-like take: a tone whose pitch and loudness wander, `seconds` long.
TakeSound voice(double seconds, int rate = 8000, double pitch = 220) {
    TakeSound s;
    s.rate = rate;
    // Cut to whole samples: 0.5 seconds at 8000 a second is 4000 of them.
    const std::size_t n = std::size_t(seconds * rate);
    double phase = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = double(i) / rate;
        // The phase is summed step by step because the pitch moves; computing it from the time
        // alone would make it jump. The pitch swings a fifth either way three times a second, so
        // 220 runs between 176 and 264.
        phase += 2 * M_PI * pitch * (1 + 0.2 * std::sin(2 * M_PI * 3 * t)) / rate;
        // Runs from silence to full loudness twice a second. The peak below stays under 9000 * 1.3
        // = 11700, so the cast to 16 bits cannot overflow.
        const double loud = 0.5 + 0.5 * std::sin(2 * M_PI * 2 * t);
        s.samples.push_back(
            std::int16_t(9000 * loud * (std::sin(phase) + 0.3 * std::sin(3 * phase))));
    }
    return s;
}

// The verdict of a take that was judged, with a fixed pace. Tests pass TakeVerdict{} for a take
// without one.
TakeVerdict verdict(int stars, int read, int lines) {
    TakeVerdict v;
    v.assessed = true;
    v.heard = true;
    v.samePassage = true;
    v.stars = stars;
    v.linesRead = read;
    v.lineCount = lines;
    v.pace = 1.05;
    v.paceBand = "good";
    return v;
}

// A file that cannot be opened reads as an empty string, so a match with non-empty bytes also
// shows that the file is there.
std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

std::set<std::int64_t> idsOf(const std::vector<TakeRecord>& takes) {
    std::set<std::int64_t> ids;
    for (const auto& t : takes) ids.insert(t.id);
    return ids;
}

// Differs from idsOf once a bound has dropped some sound, as the record stays behind without it.
std::set<std::int64_t> withSound(const std::vector<TakeRecord>& takes) {
    std::set<std::int64_t> ids;
    for (const auto& t : takes)
        if (t.hasSound()) ids.insert(t.id);
    return ids;
}

bool databaseIsWhole(const std::string& path) {
    sqlite3* db = nullptr;
    bool ok = false;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            ok = std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) == "ok";
        // Finalizing a null statement does nothing, so this also serves when the prepare failed.
        sqlite3_finalize(s);
    }
    // Closed outside the branch because SQLite usually hands back a handle even when the open
    // fails.
    sqlite3_close(db);
    return ok;
}

// Runs `body` in a child process with mounts of its own (tmpfs folders it may make full or
// read-only); its failures fail the test. Skipped where the machine gives no mount namespace.
void inOwnMounts(const std::function<void()>& body) {
    // Output still buffered here would be copied by fork and printed twice, as the child flushes
    // its own copy.
    fflush(stdout);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // A mount namespace alone needs privilege; where that is refused, a user namespace is
        // asked for along with it.
        bool ok = unshare(CLONE_NEWNS) == 0;
        if (!ok && unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0) {
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << getuid() << " 1";
            ok = true;
        }
        // Marked private first, or mounts made in the child could spread back to the machine's own
        // tree where the root is shared. Exit code 77 stands for "no namespace", apart from 0 for
        // passed and 1 for failed.
        if (!ok || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
        // A failed ASSERT in the body only returns from the body, so the exit code below is still
        // reached.
        body();
        fflush(stdout);
        // Ends the child on the spot: the fixture copied by fork is not destroyed here, and the
        // child does not go on to run the remaining tests.
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace here";
    // A child ended by a signal fails this too, since WIFEXITED is then false.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child's checks failed";
}

// Meant for use inside inOwnMounts, where the mount disappears with the child's namespace. The
// size is tmpfs's own notation, such as "200k".
bool mountTmpfs(const std::string& dir, const std::string& size) {
    return mount("tmpfs", dir.c_str(), "tmpfs", 0, ("size=" + size).c_str()) == 0;
}

class PracticeStoreTest : public ::testing::Test {
  protected:
    // Must stay above file_, whose initializer calls path on it: members are built in the order
    // they are declared.
    testsupport::TempDir dir_{"primer-practice"};
    testsupport::RecordingLog log_;
    std::string file_ = dir_.path(PracticeStore::kFileName);
};

TEST_F(PracticeStoreTest, TakesArePerPassageAndOutliveTheRun) {
    {
        PracticeStore store(file_, log_);
        ASSERT_FALSE(store.inMemory());
        ASSERT_TRUE(store.add(8, 1000, voice(1.0), verdict(3, 4, 4)));
        ASSERT_TRUE(store.add(9, 2000, voice(0.5, 8000, 330), verdict(2, 3, 4)));
        ASSERT_TRUE(store.add(8, 3000, voice(1.5), TakeVerdict{}));
    }
    // The first store is gone by now, so everything checked from here on was read from the file.
    PracticeStore again(file_, log_);
    auto takes = again.takes();
    ASSERT_EQ(takes.size(), 3u);
    EXPECT_EQ(takes[0].passage, 8);
    EXPECT_EQ(takes[1].passage, 9);
    EXPECT_EQ(takes[1].madeAtMs, 2000);
    EXPECT_NEAR(takes[1].seconds, 0.5, 1e-9);
    EXPECT_TRUE(takes[1].verdict.assessed);
    EXPECT_EQ(takes[1].verdict.stars, 2);
    EXPECT_EQ(takes[1].verdict.linesRead, 3);
    EXPECT_EQ(takes[1].verdict.lineCount, 4);
    EXPECT_EQ(takes[1].verdict.paceBand, "good");
    // The take added with an empty verdict must come back as not judged and without a pace, not
    // with made-up values.
    EXPECT_FALSE(takes[2].verdict.assessed);
    EXPECT_FALSE(takes[2].verdict.pace);

    // Each passage plays its own newest take; one without a take has none.
    auto eight = again.latestSound(8);
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->rate, 8000);
    // 1.5 seconds and not 1.0: passage 8 has two takes, and the later one counts.
    EXPECT_NEAR(eight->seconds(), 1.5, 0.01);
    auto nine = again.latestSound(9);
    ASSERT_TRUE(nine);
    EXPECT_NEAR(nine->seconds(), 0.5, 0.01);
    EXPECT_FALSE(again.latestSound(10));
    // A sound file gives no log line, neither when it is made nor when it is opened again.
    EXPECT_TRUE(log_.lines.empty());
}

TEST_F(PracticeStoreTest, SoundSurvivesCompressionAndAMinuteFitsTheBound) {
    // One minute is 2,646,000 samples, or 5,292,000 bytes raw. With 45 * 3 = 135 takes in
    // 67,108,864 bytes, each may have about 497,000, so the encoder must shrink this to less than
    // a tenth.
    const TakeSound take = voice(60.0, 44100);
    std::string why;
    auto bytes = TakeAudio::encode(take, why);
    ASSERT_FALSE(bytes.empty()) << why;
    // 45 passages x 3 takes of a minute each within 64 MiB.
    EXPECT_LT(bytes.size() * 45 * 3, std::size_t(64) * 1024 * 1024) << bytes.size();
    auto back = TakeAudio::decode(bytes, why);
    ASSERT_TRUE(back) << why;
    ASSERT_EQ(back->rate, 44100);
    // The comparison below goes index by index, so it needs equal lengths: samples added or lost
    // by the codec would spoil it or read past the end.
    ASSERT_EQ(back->samples.size(), take.samples.size());
    // The decoded voice follows the original closely (lossy, so within a margin).
    double signal = 0, error = 0;
    for (std::size_t i = 0; i < take.samples.size(); ++i) {
        signal += double(take.samples[i]) * take.samples[i];
        const double d = double(take.samples[i]) - back->samples[i];
        error += d * d;
    }
    // 10 dB means the signal holds ten times the energy of the error.
    EXPECT_GT(10 * std::log10(signal / error), 10.0);

    // A refusal shows as no bytes from encode and as an empty optional from decode. The second
    // input begins as an Ogg page does but breaks off after six bytes.
    EXPECT_TRUE(TakeAudio::encode(TakeSound{4000, {1, 2, 3}}, why).empty());
    EXPECT_FALSE(TakeAudio::decode({'O', 'g', 'g', 'S', 0, 1}, why));
}

// The bounds: the sound of the newest three of a passage, the whole store's bytes oldest
// first; a take a parent keeps is never dropped; the records stay as the history.
TEST_F(PracticeStoreTest, BoundsDropTheOldestSoundAndKeepMarkedTakes) {
    // Held in a lambda so that the store in the file and the one in memory must pass the same
    // checks.
    auto run = [&](PracticeStore& store) {
        auto first = store.add(5, 1, voice(0.3), {});
        ASSERT_TRUE(first);
        ASSERT_TRUE(store.setKept(*first, true));
        std::vector<std::int64_t> ids;
        // These are takes 2 to 5, as ids[0] to ids[3]. The kept take does not use up one of the
        // three places, so only ids[0] loses its sound.
        for (int i = 2; i <= 5; ++i) ids.push_back(*store.add(5, i, voice(0.3), {}));
        // Five made: the kept first and the newest three keep their sound; all five their
        // record.
        EXPECT_EQ(withSound(store.takes()),
                  (std::set<std::int64_t>{*first, ids[1], ids[2], ids[3]}));
        EXPECT_EQ(store.takes().size(), 5u);
        EXPECT_FALSE(store.audio(ids[0]));

        // The byte bound: room for about five takes in all; the oldest unkept go first.
        const std::size_t each = store.takes().back().audioBytes;
        // A passage each, so only the byte bound can act. Four sounds are held already; the first
        // new one makes five, and each after that pushes out the oldest unkept, beginning with
        // ids[1].
        std::vector<std::int64_t> others;
        for (int p = 10; p < 16; ++p) others.push_back(*store.add(p, 100 + p, voice(0.3), {}));
        auto left = withSound(store.takes());
        EXPECT_TRUE(left.count(*first)) << "the kept take was dropped";
        EXPECT_TRUE(left.count(others.back()));
        EXPECT_FALSE(left.count(ids[1])) << "the oldest unkept take stayed";
        std::size_t total = 0;
        for (const auto& t : store.takes()) total += t.audioBytes;
        EXPECT_LE(total, 5 * each + each / 2);
        // Five records from passage 5 and six from the others: dropping sound for space removes no
        // record.
        EXPECT_EQ(store.takes().size(), 11u);

        // A parent deletes the kept one: its sound goes, Play falls back to none.
        EXPECT_TRUE(store.dropSound(*first));
        // The sound is already gone, so a second drop reports false, as does marking an id that
        // does not exist.
        EXPECT_FALSE(store.dropSound(*first));
        EXPECT_FALSE(store.setKept(123456, true));
        // With the kept take's sound dropped, ids[3] is the newest of passage 5 and the last of it
        // that the byte bound would reach. The passage therefore has sound exactly when ids[3]
        // does.
        EXPECT_EQ(store.latestSound(5).has_value(), left.count(ids[3]) == 1);
    };
    // Each take of 0.3 s is a little over 3 KB; the bound holds about five.
    std::string why;
    // Measured from the encoder instead of written as a number, so the limits below hold the same
    // count of takes if the encoding changes. The extra half take leaves room for small
    // differences in size.
    const auto one = TakeAudio::encode(voice(0.3), why).size();
    PracticeStore::Limits limits;
    limits.maxBytes = std::int64_t(one * 5 + one / 2);
    {
        SCOPED_TRACE("in the file");
        PracticeStore store(file_, log_, limits);
        run(store);
    }
    {
        SCOPED_TRACE("in memory");
        PracticeStore store("", log_, limits);
        ASSERT_TRUE(store.inMemory());
        run(store);
    }
    // Kept takes filling the store: a new one is refused, with a line, nothing else lost.
    PracticeStore::Limits tight;
    // Room for one and a half takes: the kept one fits, and a second would need two.
    tight.maxBytes = std::int64_t(one + one / 2);
    tight.maxRecords = 3;
    PracticeStore store(dir_.path("tight.sqlite3"), log_, tight);
    auto kept = store.add(1, 1, voice(0.3), {});
    ASSERT_TRUE(kept && store.setKept(*kept, true));
    EXPECT_FALSE(store.add(2, 2, voice(0.3), {}));
    // The refused take leaves no record either.
    EXPECT_EQ(idsOf(store.takes()), std::set<std::int64_t>{*kept});
    EXPECT_EQ(log_.count("practice log: kept takes fill the store; this take is not kept"), 1);
    // The history's own bound: the oldest records without sound go.
    ASSERT_TRUE(store.setKept(*kept, false));
    // Takes made at 3 to 8 come in while only three records may stay, so 6, 7 and 8 remain and the
    // front one is 6. The first take, no longer kept, goes as well.
    for (int i = 3; i < 9; ++i) ASSERT_TRUE(store.add(2, i, voice(0.3), {}));
    auto history = store.takes();
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history.front().madeAtMs, 6);
}

// A file that is no database: kept aside byte for byte before anything is written, and a
// new store takes its place.
TEST_F(PracticeStoreTest, ADamagedFileIsMovedAsideFirst) {
    const std::string garbage = "not a database, but a parent's notes\n" + std::string(5000, 'x');
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the store opens the file.
    std::ofstream(file_, std::ios::binary) << garbage;
    {
        PracticeStore store(file_, log_);
        EXPECT_FALSE(store.inMemory());
        EXPECT_TRUE(store.add(3, 1, voice(0.2), {}));
    }
    EXPECT_TRUE(bytesOf(file_ + ".damaged-1") == garbage);
    ASSERT_EQ(log_.lines.size(), 1u);
    EXPECT_EQ(log_.lines[0], "practice log " + file_ +
                                 " is damaged; the file as it was is kept as " + file_ +
                                 ".damaged-1 and a new one is started");
    PracticeStore again(file_, log_);
    // The take added after the move went into the new file under the old name.
    EXPECT_EQ(again.takes().size(), 1u);

    // A database whose pages were overwritten in the middle: the same.
    testsupport::RecordingLog log2;
    const std::string second = dir_.path("second.sqlite3");
    {
        PracticeStore store(second, log2);
        for (int i = 0; i < 6; ++i) ASSERT_TRUE(store.add(i, i, voice(0.5), {}));
    }
    std::string bytes = bytesOf(second);
    // Makes sure that the range overwritten below lies inside the file and does not lengthen it.
    ASSERT_GT(bytes.size(), 12000u);
    // The first 4096 bytes stay as they were, SQLite's header among them, so the damage has to be
    // noticed further in.
    for (std::size_t i = 4096; i < 12000; ++i) bytes[i] = char(0x5a);
    std::ofstream(second, std::ios::binary | std::ios::trunc) << bytes;
    PracticeStore damaged(second, log2);
    EXPECT_TRUE(bytesOf(second + ".damaged-1") == bytes);
    // None of the six takes is carried over; the copy set aside still has all the bytes.
    EXPECT_TRUE(damaged.takes().empty());
    EXPECT_FALSE(damaged.inMemory());
}

// A database of something else, a FIFO, a folder: left untouched, one line, takes in memory.
TEST_F(PracticeStoreTest, WhatIsNoStoreOfOursIsLeftAlone) {
    const std::string other = dir_.path("other.db");
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(other.c_str(), &db), SQLITE_OK);
        sqlite3_exec(db, "CREATE TABLE recipes(name TEXT); INSERT INTO recipes VALUES('soup')",
                     nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const std::string fifo = dir_.path("fifo");
    // Opening a FIFO to read normally blocks until a writer comes, so a store that did so without
    // looking first would hang here.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = dir_.path("folder");
    fs::create_directory(folder);
    struct Case {
        std::string path, why;
    };
    for (const Case& c :
         {Case{other, "is a database of something else; it is left as it is"},
          Case{fifo, "is not a regular file"}, Case{folder, "is not a regular file"}}) {
        SCOPED_TRACE(c.path);
        testsupport::RecordingLog log;
        // Only a regular file is read for comparison; reading the FIFO would block the test
        // itself.
        const std::string before = fs::is_regular_file(c.path) ? bytesOf(c.path) : "";
        PracticeStore store(c.path, log);
        EXPECT_TRUE(store.inMemory());
        auto id = store.add(7, 1, voice(0.2), {});
        ASSERT_TRUE(id);
        EXPECT_LT(*id, 0);
        EXPECT_TRUE(store.latestSound(7));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0], "practice log " + c.path + " " + c.why +
                                    "; new takes are kept in memory for this run");
        if (!before.empty()) {
            EXPECT_TRUE(bytesOf(c.path) == before);
        }
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_FALSE(fs::exists(other + ".damaged-1"));
}

// Adds takes on a 200k disk until the store turns to memory, then opens the file afresh: it must
// hold exactly the takes that were given positive ids.
TEST_F(PracticeStoreTest, AFullDiskKeepsEveryCommittedTake) {
    inOwnMounts([&] {
        const std::string small = dir_.path("small");
        fs::create_directory(small);
        ASSERT_TRUE(mountTmpfs(small, "200k"));
        const std::string file = small + "/practice.sqlite3";
        std::set<std::int64_t> committed;
        std::optional<std::int64_t> inMemory;
        {
            PracticeStore store(file, log_);
            for (int i = 0; i < 60 && !store.inMemory(); ++i) {
                auto id = store.add(i % 45, i, voice(0.5), {});
                // Each add must succeed, even the one that meets the full disk; that take goes to
                // memory under a negative id.
                ASSERT_TRUE(id);
                if (*id > 0)
                    committed.insert(*id);
                else
                    inMemory = id;
            }
            ASSERT_TRUE(store.inMemory()) << "the disk never filled";
            EXPECT_TRUE(store.latestSound(inMemory ? store.takes().back().passage : 0));
        }
        // Guards against an empty success, where the disk filled before anything worth checking
        // was stored.
        ASSERT_GE(committed.size(), 3u);
        ASSERT_EQ(log_.lines.size(), 1u);
        EXPECT_NE(log_.lines[0].find("full"), std::string::npos) << log_.lines[0];
        EXPECT_TRUE(databaseIsWhole(file));
        testsupport::RecordingLog quiet;
        PracticeStore again(file, quiet);
        // Equality works both ways: no committed take is missing, and the one that went to memory
        // left no trace in the file.
        EXPECT_EQ(idsOf(again.takes()), committed);
    });
}

TEST_F(PracticeStoreTest, AReadOnlyFolderStillGivesItsTakes) {
    inOwnMounts([&] {
        const std::string folder = dir_.path("ro");
        fs::create_directory(folder);
        ASSERT_TRUE(mountTmpfs(folder, "4m"));
        const std::string file = folder + "/practice.sqlite3";
        {
            PracticeStore store(file, log_);
            ASSERT_TRUE(store.add(4, 1, voice(0.4), verdict(3, 2, 2)));
        }
        const std::string before = bytesOf(file);
        // The first store is closed by now, which matters because Linux refuses to make a mount
        // read-only while a file on it is open for writing.
        ASSERT_EQ(mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr), 0);
        PracticeStore store(file, log_);
        // Here inMemory says where new takes go; the earlier ones are still read from the file, as
        // the next checks show.
        EXPECT_TRUE(store.inMemory());
        ASSERT_EQ(store.takes().size(), 1u);
        EXPECT_EQ(store.takes()[0].verdict.stars, 3);
        auto id = store.add(4, 2, voice(0.8), {});
        ASSERT_TRUE(id);
        EXPECT_LT(*id, 0);
        // Play takes the newest, the one in memory.
        ASSERT_TRUE(store.latestSound(4));
        EXPECT_NEAR(store.latestSound(4)->seconds(), 0.8, 0.01);
        EXPECT_EQ(store.takes().size(), 2u);
        EXPECT_EQ(log_.lines.size(), 1u);
        EXPECT_TRUE(bytesOf(file) == before);
        // A folder where no file can be made at all: memory from the start.
        testsupport::RecordingLog log;
        PracticeStore none(folder + "/new.sqlite3", log);
        EXPECT_TRUE(none.inMemory());
        EXPECT_TRUE(none.add(1, 1, voice(0.2), {}));
        EXPECT_EQ(log.lines.size(), 1u);
    });
}

// Another process: one holding the database locked past the wait makes takes go to
// memory; two writing at once lose none.
TEST_F(PracticeStoreTest, AnotherProcessLockingOrWritingLosesNoTake) {
    { PracticeStore make(file_, log_); }
    // Two pipes order the processes: a byte on ready says that the lock is held, and closing the
    // parent's end of release tells the holder to let go.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        close(ready[0]);
        close(release[1]);  // so that the read below ends if the test's process goes
        sqlite3* db = nullptr;
        sqlite3_open(file_.c_str(), &db);
        sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
        char c = 1;
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        _exit(0);
    }
    // With the parent's copy closed, the read below returns 0 if the holder dies early, instead of
    // waiting forever.
    close(ready[1]);
    close(release[0]);
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    {
        PracticeStore::Limits quick;
        // The holder keeps its lock for as long as this store lives, so the wait is certain to run
        // out; a short one keeps the test quick.
        quick.busyWait = std::chrono::milliseconds(50);
        PracticeStore store(file_, log_, quick);
        auto id = store.add(2, 1, voice(0.2), {});
        ASSERT_TRUE(id);
        EXPECT_LT(*id, 0);
        ASSERT_EQ(log_.lines.size(), 1u);
        EXPECT_EQ(log_.lines[0], "practice log " + file_ +
                                     " is locked by another process; new takes are kept in "
                                     "memory for this run");
    }
    // Nothing is written: closing the last write end makes the holder's read return, and it rolls
    // back and exits. It is waited for below so that the writers start with the file unlocked.
    close(release[1]);
    close(ready[0]);
    waitpid(holder, nullptr, 0);

    constexpr int kEach = 12;
    std::vector<pid_t> writers;
    for (int w = 0; w < 2; ++w) {
        // No store is open in this process at the fork, which matters because an SQLite connection
        // must not be carried into a child.
        pid_t p = fork();
        ASSERT_GE(p, 0);
        if (p == 0) {
            testsupport::RecordingLog log;
            PracticeStore store(file_, log);
            bool ok = true;
            for (int i = 0; i < kEach; ++i) {
                // The writers use passages 0 to 11 and 12 to 23, one take each, so no bound per
                // passage can hide a lost take and 24 must remain.
                auto id = store.add(w * kEach + i, i, voice(0.3), {});
                ok = ok && id && *id > 0;
            }
            // The store is not destroyed on this path, so its takes count only if add itself
            // committed them.
            _exit(ok && log.lines.empty() ? 0 : 1);
        }
        writers.push_back(p);
    }
    for (pid_t p : writers) {
        int status = 0;
        waitpid(p, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    PracticeStore store(file_, log_);
    EXPECT_EQ(store.takes().size(), std::size_t(2 * kEach));
}

// A voice host's keeper: takes are written off the caller's thread, Play finds the one just
// made, and a result that comes later goes to its take (results come in the order of their
// takes; one the analysis could not judge gives none).
TEST_F(PracticeStoreTest, AKeeperGivesLateResultsToTheirTakes) {
    // Declared outside the block so that it outlives the keeper, which holds a reference to it
    // through the lambda. Each call gives a later time.
    std::int64_t clock = 0;
    {
        practicelog::TakeKeeper keeper(file_, [&clock] { return ++clock; });
        keeper.keep(8, voice(0.2));
        keeper.keep(9, voice(0.3));
        keeper.keep(8, voice(0.4));
        // Asked before any flush, so the take must be found whether or not it has been written
        // yet.
        ASSERT_TRUE(keeper.latestSound(8));
        EXPECT_NEAR(keeper.latestSound(8)->seconds(), 0.4, 0.01);
        // Waiting are 8, 9, 8. A result for 9 means that the first 8 was passed over, so the next
        // result for 8 belongs to the third take, and the one after that finds nobody.
        keeper.verdictFor(9, verdict(2, 3, 4));  // the first take of 8 got none
        keeper.verdictFor(8, verdict(3, 4, 4));
        keeper.verdictFor(8, verdict(1, 1, 4));  // no take of 8 waits for one: dropped
        keeper.flush();
        keeper.passLog(log_);
    }
    // Opened after the keeper is destroyed, so the verdicts are read from the file and not from
    // the keeper.
    PracticeStore store(file_, log_);
    auto takes = store.takes();
    ASSERT_EQ(takes.size(), 3u);
    EXPECT_FALSE(takes[0].verdict.assessed);
    EXPECT_EQ(takes[1].verdict.stars, 2);
    EXPECT_EQ(takes[1].verdict.linesRead, 3);
    EXPECT_EQ(takes[2].verdict.stars, 3);
    EXPECT_EQ(takes[2].verdict.paceBand, "good");
    EXPECT_TRUE(log_.lines.empty());
}

TEST_F(PracticeStoreTest, KilledMidWriteTheDatabaseOpensWithEveryCommittedTake) {
    int committed[2];
    ASSERT_EQ(pipe(committed), 0);
    pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        close(committed[0]);
        testsupport::RecordingLog log;
        PracticeStore store(file_, log);
        // Runs until the parent kills it. An id is sent only after add has returned, so each id
        // the parent reads stands for a take that must survive.
        for (int i = 0;; ++i) {
            auto id = store.add(i, i, voice(1.0), {});  // a passage each: no bound drops one
            if (!id) _exit(1);
            (void)!write(committed[1], &*id, sizeof *id);
        }
    }
    // Otherwise the parent's own write end would keep the pipe open, and the second reading loop
    // would never see its end.
    close(committed[1]);
    std::set<std::int64_t> seen;
    std::int64_t id;
    while (seen.size() < 20 && read(committed[0], &id, sizeof id) == sizeof id) seen.insert(id);
    // The kill lands wherever the writer happens to be. Ids already in the pipe are still read
    // afterwards and count too; writes this small are atomic, so no id arrives in halves.
    kill(writer, SIGKILL);
    while (read(committed[0], &id, sizeof id) == sizeof id) seen.insert(id);
    waitpid(writer, nullptr, 0);
    close(committed[0]);
    ASSERT_GE(seen.size(), 20u);

    PracticeStore store(file_, log_);
    EXPECT_FALSE(store.inMemory());
    EXPECT_TRUE(log_.lines.empty());
    auto left = idsOf(store.takes());
    // Checked one way only: a take may have been committed just before the kill without its id
    // being sent, so the store may hold more than was seen.
    for (auto s : seen) EXPECT_TRUE(left.count(s)) << s;
    EXPECT_TRUE(databaseIsWhole(file_));
}

}  // namespace
