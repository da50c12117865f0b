#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/AssetFiles.h"
#include "practice/TakeResult.h"

namespace driver {

// Judges a window's takes on a thread of its own, so that the frames go on, and hands each
// result back to the frame thread: takeEnded() leaves a take, poll() collects what is
// judged (and forwards the judge's log lines, a missing recording say, to `log`). The
// passage's recitation is made on that thread too, once per passage. `assets` must be
// readable from another thread (a folder is).
class TakeFeedback {
  public:
    TakeFeedback(const engine::AssetFiles& assets, engine::Log& log);
    ~TakeFeedback();
    TakeFeedback(const TakeFeedback&) = delete;
    TakeFeedback& operator=(const TakeFeedback&) = delete;

    // Frame thread. A take of no passage (kNone) is dropped.
    void takeEnded(std::vector<std::int16_t> pcm, int rate, int passage);
    // Frame thread: the oldest result not yet collected, if any.
    std::optional<practice::TakeResult> poll();
    // Waits up to `seconds` for a result to be ready for poll(); false if none came.
    bool waitForResult(double seconds);

  private:
    struct Job {
        std::vector<std::int16_t> pcm;
        int rate = 0;
        int passage = 0;
    };
    void work();
    std::optional<practice::TakeResult> takeResult();

    const engine::AssetFiles& assets_;
    engine::Log& log_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> jobs_;
    std::deque<practice::TakeResult> results_;
    std::vector<std::string> lines_;  // the worker's log lines, for the frame thread
    bool stopping_ = false;
    std::thread worker_;  // last: it starts once the rest is ready
};

}  // namespace driver
