#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "platform/practicelog/PracticeStore.h"

namespace practicelog {

// Keeps a voice host's takes in its practice log (a PracticeStore at `path`) without
// holding up the frame thread: keep() hands the take to a thread of its own, which
// compresses and writes it (a minute's take is about a fifth of a second of work).
// latestSound() waits for the takes handed over before it, so Play finds the take just
// made. The store's log lines wait until the host's thread passes them on (passLog), so
// that the log is only ever written from there. Calls from one thread at a time.
class TakeKeeper {
  public:
    // Milliseconds since 1970: the time each take is kept under.
    using Clock = std::function<std::int64_t()>;

    TakeKeeper(const std::string& path, Clock clock,
               PracticeStore::Limits limits = PracticeStore::Limits{});
    ~TakeKeeper();  // writes what is still waiting, then ends the thread
    TakeKeeper(const TakeKeeper&) = delete;
    TakeKeeper& operator=(const TakeKeeper&) = delete;

    void keep(int passage, TakeSound sound, TakeVerdict verdict = {});
    // The result an analysis gave later for a take of `passage` kept without one: it goes to
    // the oldest such take of that passage; takes kept before it, of other passages, are
    // taken to have got none (results come in the order of their takes, and a take the
    // analysis could not judge gives none).
    void verdictFor(int passage, TakeVerdict verdict);
    std::optional<TakeSound> latestSound(int passage);
    // Waits until every take handed over is in the store.
    void flush();
    // The store's lines since the last call, into `log` (as warnings: they are for the user).
    void passLog(engine::Log& log);

  private:
    struct Job {
        int passage;
        std::int64_t madeAtMs;
        TakeSound sound;
        TakeVerdict verdict;
        std::uint64_t ticket = 0;  // the take's own number in this keeper
        bool verdictOnly = false;  // gives `verdict` to the take of `ticket`
    };
    // The store's lines, kept for passLog.
    class Lines : public engine::Log {
      public:
        explicit Lines(std::mutex& mutex) : mutex_(mutex) {}
        void write(std::string_view line) override;
        std::vector<std::string> take();

      private:
        std::mutex& mutex_;
        std::vector<std::string> lines_;
    };
    void work();
    void forgetOldestUnjudged();  // under the lock

    // Takes still waiting for their result: a few, since results come within a second.
    static constexpr std::size_t kUnjudgedKept = 16;
    std::mutex linesMutex_;
    Lines lines_{linesMutex_};
    PracticeStore store_;
    Clock clock_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::uint64_t nextTicket_ = 1;
    std::deque<std::pair<int, std::uint64_t>> unjudged_;  // (passage, ticket), oldest first
    std::map<std::uint64_t, std::int64_t> ids_;           // ticket -> the store's id
    bool busy_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace practicelog
