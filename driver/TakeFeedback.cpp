/*
 * Passes takes to a worker thread and results back through two queues and a list of log lines, all
 * under one mutex. takeEnded queues a job, work() takes jobs oldest first and judges them with the
 * lock released, and poll() collects one result a call. A single condition variable serves both
 * the worker and waitForResult, so it is signalled with notify_all.
 */
#include "driver/TakeFeedback.h"

#include <chrono>

#include "driver/Recitations.h"
#include "practice/TakeAssessor.h"

namespace driver {

namespace {

// The worker's log: its lines wait for the frame thread.
class HeldLog : public engine::Log {
  public:
    HeldLog(std::mutex& mutex, std::vector<std::string>& lines) : mutex_(mutex), lines_(lines) {}
    // Locks the shared mutex, which is not recursive, so the worker must not log while it holds
    // it.
    void write(std::string_view line) override {
        std::lock_guard<std::mutex> guard(mutex_);
        lines_.emplace_back(line);
    }

  private:
    std::mutex& mutex_;
    std::vector<std::string>& lines_;
};

}  // namespace

TakeFeedback::TakeFeedback(const engine::AssetFiles& assets, engine::Log& log)
    : assets_(assets), log_(log), worker_([this] { work(); }) {}

// Waiting takes are dropped, but one being judged is finished before join returns.
TakeFeedback::~TakeFeedback() {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    changed_.notify_all();
    worker_.join();
}

void TakeFeedback::takeEnded(std::vector<std::int16_t> pcm, int rate, int passage) {
    if (passage < 0) return;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        jobs_.push_back({std::move(pcm), rate, passage});
    }
    changed_.notify_all();
}

std::optional<practice::TakeResult> TakeFeedback::takeResult() {
    std::vector<std::string> lines;
    std::optional<practice::TakeResult> result;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        // Lines are swapped out under the lock and written after it, so log_ is used only on the
        // polling thread and a slow write does not hold up the worker.
        lines.swap(lines_);
        if (!results_.empty()) {
            result = std::move(results_.front());
            results_.pop_front();
        }
    }
    for (const std::string& l : lines) log_.write(l);
    return result;
}

std::optional<practice::TakeResult> TakeFeedback::poll() {
    return takeResult();
}

// Leaves the result in the queue. A take that cannot be judged adds none, so waiting for it alone
// lasts the full time.
bool TakeFeedback::waitForResult(double seconds) {
    std::unique_lock<std::mutex> guard(mutex_);
    return changed_.wait_for(guard, std::chrono::duration<double>(seconds),
                             [&] { return !results_.empty(); });
}

void TakeFeedback::work() {
    HeldLog log(mutex_, lines_);
    Recitations recitations(assets_, log);
    for (;;) {
        Job job;
        {
            std::unique_lock<std::mutex> guard(mutex_);
            changed_.wait(guard, [&] { return stopping_ || !jobs_.empty(); });
            if (stopping_) return;
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        std::string error;
        std::shared_ptr<const practice::Recitation> recitation =
            recitations.share(job.passage, error);
        // No result is queued for this take; the log line waits in lines_ for the next poll().
        if (!recitation) {
            log.printf("take not judged: %s", error.c_str());
            continue;
        }
        practice::TakeResult result = practice::TakeAssessor::assess16(
            *recitation, job.pcm.data(), job.pcm.size(), job.rate, job.passage);
        {
            std::lock_guard<std::mutex> guard(mutex_);
            results_.push_back(std::move(result));
        }
        changed_.notify_all();
    }
}

}  // namespace driver
