#pragma once

#include <chrono>
#include <cstddef>
#include <map>
#include <set>
#include <string>
#include <string_view>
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
// "<file>.lock" (waiting at most the lock wait), reads the file again, puts in the keys
// this store set since its last write, and replaces the file: a key that only another
// process wrote is kept. A lock not had in time is logged and the write goes ahead.
//
// Inside a Settings::Batch the values change and are traced at once, and the file is
// written once, at the end of the outermost batch (start-up's several keys: one write).
// A write that would give the file the bytes it already holds leaves it as it is.
class FileSettings : public Settings {
  public:
    using Values = std::map<std::string, std::variant<float, int>>;
    struct DroppedLine {
        int number;  // 1-based
        std::string text;
    };

    static constexpr std::size_t kMaxBytes = 64 * 1024;  // a few keys need a few lines
    static constexpr int kMaxDamagedCopies = 20;
    // How long a write waits for another process's write to end; one takes milliseconds.
    static constexpr std::chrono::milliseconds kLockWait{2000};

    FileSettings(std::string path, Log& log, Trace& trace,
                 std::chrono::milliseconds lockWait = kLockWait);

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
    // The file's bytes, up to one more than the bound; `error` is errno when it failed.
    Read readFile(std::string& bytes, int& error) const;
    // False, with the store in memory and one line logged, when the file is not one a
    // store may read and replace.
    bool usableFile();
    void load();
    void save();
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
    int batchDepth_ = 0;             // inside a Batch: writes wait for its end
};

}  // namespace engine
