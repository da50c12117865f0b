#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/Settings.h"
#include "engine/services/Trace.h"

namespace engine {

// Settings kept in a small text file, one "KEY float|int VALUE" line each.
//
// Every write goes to a temporary file of its own (named after the file, this process and
// a random part), which then replaces the file by a rename: a reader, also in another
// process, sees the previous file or the new one, never a part. Temporary files that a
// crashed process left behind are removed when a store opens.
//
// A damaged file keeps every line that can still be read: the others are dropped, each
// logged, the file as it was is copied aside to "<file>.damaged-N" (a new N each time, so
// an earlier copy is never overwritten) and the readable lines are written back at once.
// An empty file (only an interrupted write leaves one) and a file larger than kMaxBytes
// are damaged as a whole. A write that would make the file larger than kMaxBytes is
// refused (logged; the file keeps what it held), so the store never writes what it would
// not read back.
//
// The store is a regular file or one it creates. A symlink is followed: the file it
// points at is the store, and is replaced in its own folder. A device, FIFO, socket or
// folder is refused with one line and never opened for writing: the values then live in
// memory, as with an empty path.
//
// Several processes may share one file. Each write takes an advisory lock on
// "<file>.lock" (waiting at most the lock wait after the file last changed), reads the file again,
// puts in the keys this store set since its last write, and replaces the file: a key that only
// another process wrote is kept. A lock not had in time is logged and the write goes ahead.
//
// Inside a Settings::Batch the values change and are traced at once, and the file is
// written once, at the end of the outermost batch (start-up's several keys: one write).
// A write that would give the file the bytes it already holds leaves it as it is.
//
// A file in a folder that does not exist is refused when the store opens (one line that
// names the folder; the values live in memory). A failed write is logged with that write's
// own reason; the first one of a run as a warning, for the person running the app.
//
// Writes::onThread (a window's frame loop) writes on a thread of the store's own, so a
// lock another process holds, or a slow disk, never stalls the caller: the values change
// and are traced at once, and the writes reach the file in the order they were made (one
// write may take several queued ones at once), each as whole as above. Every call,
// collect() and flush() included, belongs to the thread that made the store; what a write
// logs comes out on that thread at the next collect(), set, end of a batch or flush().
// Destroying the store waits for the writes queued so far.
class FileSettings : public Settings {
  public:
    enum class Writes {
        inPlace,   // each write is done by the call that asks for it (headless, tools)
        onThread,  // on the store's own thread
    };
    using Values = std::map<std::string, std::variant<float, int>>;
    struct DroppedLine {
        int number;  // 1-based
        std::string text;
    };

    static constexpr std::size_t kMaxBytes = 64 * 1024;  // a few keys need a few lines
    static constexpr int kMaxDamagedCopies = 20;
    // How long a write waits for the lock while the file stays unchanged: one write takes
    // milliseconds, and another process that keeps writing holds it up for longer.
    static constexpr std::chrono::milliseconds kLockWait{2000};

    FileSettings(std::string path, Log& log, Trace& trace,
                 std::chrono::milliseconds lockWait = kLockWait, Writes writes = Writes::inPlace);
    ~FileSettings() override;
    FileSettings(const FileSettings&) = delete;
    FileSettings& operator=(const FileSettings&) = delete;

    // Takes in what the writes done on the store's thread found: their log lines, and
    // the keys another process wrote. A no-op for Writes::inPlace.
    void collect();
    // Waits until every write asked for so far has reached the file (or failed), then
    // collects.
    void flush();

    float getFloat(const std::string& key) const override;
    // A float read as an integer is cut toward zero and clamped to the int range; NaN
    // reads as 0, like a key that is not there.
    int getInt(const std::string& key) const override;
    void setFloat(const std::string& key, float value) override;
    void setInt(const std::string& key, int value) override;

    // Reads the text of a settings file: every line that can be read goes into `out`
    // (a later line of a key wins); the lines that cannot are returned.
    [[nodiscard]] static std::vector<DroppedLine> parse(std::string_view text, Values& out);
    static std::string serialize(const Values& values);
    // The typed reads of any store that keeps such values (0 for a missing key).
    static float floatOf(const Values& values, const std::string& key);
    static int intOf(const Values& values, const std::string& key);

  protected:
    void beginBatch() override { ++batchDepth_; }
    void endBatch() override;

  private:
    enum class Read { ok, missing, tooLarge, failed };
    // What one write is to put in the file: the store's values then, the keys set since
    // the last write that reached the file, and when it was asked for (a count of sets).
    struct Job {
        Values values;
        std::set<std::string> keys;
        std::uint64_t asOf = 0;
    };
    struct Outcome {
        bool reached = false;     // the file holds `merged`
        Values merged;            // the job's values laid over what the file held
        std::string lockLine;     // the lock was not had ("" when it was)
        std::string failureLine;  // the write failed ("" when it did not)
    };
    // The file's bytes, up to one more than the bound; `error` is errno when it failed.
    Read readFile(std::string& bytes, int& error) const;
    // False, with the store in memory and one line logged, when the file is not one a
    // store may read and replace.
    bool usableFile();
    void load();
    void save();
    // The write itself: on either thread, touching nothing but its job and the path.
    Outcome write(const Job& job) const;
    // Back on the store's thread: the log lines, and the values the file now holds.
    void settle(const Job& job, Outcome outcome);
    void writerLoop();
    void removeStaleTemporaries();
    // Keeps the damaged file under a name no other copy has: a copy of `bytes` when they
    // are `whole`, else the file itself moved. The name, or empty.
    std::string keepAside(std::string_view bytes, bool whole);
    void damaged(const std::string& why, std::string_view bytes, bool whole);

    std::string path_;  // the file itself, symlinks followed; empty in memory
    Log& log_;
    Trace& trace_;
    std::chrono::milliseconds lockWait_;
    Values values_;
    std::set<std::string> unsaved_;  // keys set since the last write that reached the file
    std::map<std::string, std::uint64_t> setAt_;  // each key's last set, in sets counted
    std::uint64_t sets_ = 0;
    int batchDepth_ = 0;  // inside a Batch: writes wait for its end
    bool failureWarned_ = false;
    bool threaded_ = false;  // Writes::onThread, once the file is loaded

    // Shared with the writer thread, under mutex_.
    std::mutex mutex_;
    std::condition_variable wake_;  // a job, or the end
    std::condition_variable idle_;  // a job done
    std::optional<Job> pending_;    // the next write (later asks join it)
    bool busy_ = false;             // a write under way
    bool stopping_ = false;
    std::vector<std::pair<Job, Outcome>> done_;
    std::thread writer_;
};

}  // namespace engine
