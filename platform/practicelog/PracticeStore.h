#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "platform/practicelog/TakeAudio.h"

struct sqlite3;

namespace practicelog {

// What the practice analysis said of a take; `assessed` false when nothing was said (the
// take was kept before or without an analysis).
struct TakeVerdict {
    bool assessed = false;
    bool heard = false;
    bool samePassage = false;
    int stars = 0;      // 0 to 3
    int linesRead = 0;  // k of K
    int lineCount = 0;
    std::optional<double> pace;  // the take's reading time over the recitation's
    std::string paceBand;        // "quick", "good", "slow"; empty when none
};

// One kept take, without its sound.
struct TakeRecord {
    std::int64_t id = 0;  // negative for a take kept only in memory this run
    int passage = 0;
    std::int64_t madeAtMs = 0;   // milliseconds since 1970, UTC
    double seconds = 0;          // the take's length
    bool kept = false;           // a parent asked to keep it: no bound drops it
    std::size_t audioBytes = 0;  // its compressed sound; 0 once the sound is dropped
    TakeVerdict verdict;

    bool hasSound() const { return audioBytes > 0; }
};

// The practice log: each take the child makes, with its passage, time, length, verdict and
// its sound compressed (TakeAudio), in one SQLite database file (write-ahead log, each take
// one transaction, so a crash leaves every committed take and never a part of one).
//
// Bounds, kept by every add: the sound of the newest three takes of a passage, and at most
// 64 MiB of sound in all (Limits), the oldest dropped first; a take marked kept is never
// dropped. A dropped take's record (passage, time, length, verdict) stays as the history
// of what was practised, up to maxRecords, the oldest going first.
//
// Whatever goes wrong with the file (it cannot be opened or created, it is not a regular
// file, it is damaged, the disk is full, the folder is read-only, another process holds
// it locked past the busy wait) is said in one log line, and the run goes on with takes kept
// in memory under the same bounds; the file itself is never overwritten or cut. A damaged
// file is first moved aside to "<file>.damaged-N" (its write-ahead log with it, as
// "<file>.damaged-N-wal", which SQLite opens beside it) and a fresh store is made in its
// place. A file that can be read but not written (a read-only folder) still gives its
// takes. Several processes may share one file: SQLite serialises their writes.
//
// An empty path keeps everything in memory. All calls from one thread.
class PracticeStore {
  public:
    struct Limits {
        int takesPerPassage = 3;
        std::int64_t maxBytes = 64ll * 1024 * 1024;  // sound of all takes, in bytes
        // How long a write waits for another process's write to end; one takes milliseconds.
        std::chrono::milliseconds busyWait{1000};
        std::int64_t maxRecords = 100000;  // about 100 bytes each
    };
    static constexpr int kMaxDamagedCopies = 20;
    static constexpr const char* kFileName = "practice.sqlite3";

    PracticeStore(std::string path, engine::Log& log, Limits limits);
    PracticeStore(std::string path, engine::Log& log)
        : PracticeStore(std::move(path), log, Limits{}) {}
    // A store that only reads `path` (a report): it writes nothing there, not even a
    // write-ahead log; null, with why in `error`, when the file is missing, not a store of
    // ours or cannot be read.
    [[nodiscard]] static std::unique_ptr<PracticeStore> openForReading(const std::string& path,
                                                                       engine::Log& log,
                                                                       std::string& error);
    ~PracticeStore();
    PracticeStore(const PracticeStore&) = delete;
    PracticeStore(PracticeStore&&) = delete;
    PracticeStore& operator=(const PracticeStore&) = delete;

    // Keeps a take; its id, or nothing (logged) when its sound cannot be kept at all (an
    // unusable rate, or kept takes alone filling the bound). A take the file cannot take
    // is kept in memory instead.
    [[nodiscard]] std::optional<std::int64_t> add(int passage, std::int64_t madeAtMs,
                                                  const TakeSound& sound,
                                                  const TakeVerdict& verdict);
    // Every take, the file's and this run's, oldest first, with or without its sound.
    std::vector<TakeRecord> takes() const;
    // The newest take of `passage` that has its sound, decoded; nothing when it has none.
    std::optional<TakeSound> latestSound(int passage) const;
    // A take's compressed sound (Ogg Vorbis); nothing for an unknown id.
    std::optional<std::vector<std::uint8_t>> audio(std::int64_t id) const;
    // Marks a take kept (or not); false for an unknown id or a store that cannot write it.
    [[nodiscard]] bool setKept(std::int64_t id, bool kept);
    // Gives a take the result its analysis came to later; false for an unknown id or a store
    // that cannot write it.
    [[nodiscard]] bool setVerdict(std::int64_t id, const TakeVerdict& verdict);
    // Deletes a take's sound (its record stays in the history); false for an unknown id,
    // one without sound, or a store that cannot write it.
    [[nodiscard]] bool dropSound(std::int64_t id);

    // True once takes go to memory only (said once in the log).
    bool inMemory() const { return !writable_; }
    const std::string& path() const { return path_; }

  private:
    struct ReadOnly {};
    PracticeStore(std::string path, engine::Log& log, ReadOnly);

    struct MemoryTake {
        TakeRecord record;
        std::vector<std::uint8_t> audio;
    };

    void open();
    bool openFile(bool readOnly, bool immutable, std::string& why);
    bool prepareSchema(std::string& why);
    void moveAside();
    void closeFile();
    void toMemory(const std::string& why);
    // False with `why` empty when the bound refused the take (said already).
    bool addToFile(const TakeRecord& record, const std::vector<std::uint8_t>& audio,
                   std::int64_t& id, std::string& why);
    void boundMemory();
    std::vector<TakeRecord> fileTakes() const;
    std::string sqliteError() const;

    std::string path_;
    engine::Log& log_;
    Limits limits_;
    sqlite3* db_ = nullptr;  // null: no file to read
    bool writable_ = false;  // the file takes new takes
    bool toldMemory_ = false;
    bool damaged_ = false;  // its pages fail the check though its errors say nothing
    std::vector<MemoryTake> memory_;
    std::int64_t nextMemoryId_ = -1;
};

}  // namespace practicelog
