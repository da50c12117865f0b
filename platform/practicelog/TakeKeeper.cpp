/*
 * Passes takes and late results through one job queue to a worker thread, which alone writes them
 * to the store. One mutex guards the queue, the tickets and the store, and one condition variable
 * announces both new work and finished work. Log lines gather under a mutex of their own until the
 * host's thread collects them.
 */
#include "platform/practicelog/TakeKeeper.h"

namespace practicelog {

// thread_ is the last member declared, so the store, queue and flags exist before work() starts
// using them.
TakeKeeper::TakeKeeper(const std::string& path, Clock clock, PracticeStore::Limits limits)
    : store_(path, lines_, limits), clock_(std::move(clock)), thread_([this] { work(); }) {}

void TakeKeeper::Lines::write(std::string_view line) {
    std::lock_guard lock(mutex_);
    lines_.emplace_back(line);
}

std::vector<std::string> TakeKeeper::Lines::take() {
    std::lock_guard lock(mutex_);
    return std::exchange(lines_, {});
}

void TakeKeeper::passLog(engine::Log& log) {
    for (const auto& line : lines_.take()) log.warn(line);
}

TakeKeeper::~TakeKeeper() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void TakeKeeper::keep(int passage, TakeSound sound, TakeVerdict verdict) {
    {
        std::lock_guard lock(mutex_);
        const std::uint64_t ticket = nextTicket_++;
        if (!verdict.assessed) {
            // With 16 takes waiting, a 17th pushes out the oldest, which can then get no result.
            unjudged_.push_back({passage, ticket});
            // A host whose takes are never judged leaves no long list behind.
            if (unjudged_.size() > kUnjudgedKept) forgetOldestUnjudged();
        }
        jobs_.push_back({passage, clock_(), std::move(sound), std::move(verdict), ticket});
    }
    changed_.notify_all();
}

void TakeKeeper::verdictFor(int passage, TakeVerdict verdict) {
    {
        std::lock_guard lock(mutex_);
        while (!unjudged_.empty() && unjudged_.front().first != passage) forgetOldestUnjudged();
        if (unjudged_.empty()) return;
        Job job{passage, 0, {}, std::move(verdict), unjudged_.front().second, true};
        unjudged_.pop_front();
        jobs_.push_back(std::move(job));
    }
    changed_.notify_all();
}

// The caller has made sure unjudged_ is not empty; erasing a ticket that has no id yet does
// nothing.
void TakeKeeper::forgetOldestUnjudged() {
    ids_.erase(unjudged_.front().second);
    unjudged_.pop_front();
}

void TakeKeeper::flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

std::optional<TakeSound> TakeKeeper::latestSound(int passage) {
    // Must come before the lock: flush() takes the same mutex, which is not recursive.
    flush();
    std::lock_guard lock(mutex_);
    return store_.latestSound(passage);
}

void TakeKeeper::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        // A stop alone does not end the loop: jobs still queued are written first, so the
        // destructor's join waits for them.
        if (jobs_.empty()) return;  // stopping, with nothing left to write
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        busy_ = true;
        // The store is used under the lock: the only other user, latestSound, waits anyway.
        if (job.verdictOnly) {
            if (auto it = ids_.find(job.ticket); it != ids_.end()) {
                (void)store_.setVerdict(it->second, job.verdict);
                ids_.erase(it);
            }
        } else if (auto id = store_.add(job.passage, job.madeAtMs, job.sound, job.verdict)) {
            for (const auto& [passage, ticket] : unjudged_)
                if (ticket == job.ticket) ids_[ticket] = *id;
        }
        busy_ = false;
        // Wakes flush(), which waits on the same variable as this loop.
        changed_.notify_all();
    }
}

}  // namespace practicelog
