#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/services/ImageLoader.h"
#include "engine/assets/PngCheck.h"

namespace engine {

// Runs the whole-file PNG check (inspectPng) of files that are about to be loaded on
// threads of its own, so that a screen's pictures are checked side by side instead of one
// after another. What the check finds depends on a file's bytes alone: a result taken from
// here is the one the loader would have found itself.
//
// Threads: start() and take() are called from one thread, the loader's. The checks run on
// at most `workers` threads, which end when nothing is left to check, and on the calling
// thread too while take() waits. The destructor waits for the checks under way; what was
// not taken is dropped.
class PngCheckAhead {
  public:
    // With the loader's thread, three: the largest picture on one, the rest on the others
    // (more threads cost more to start and to give memory than they save).
    static constexpr int kMaxWorkers = 2;

    // `keepPixels` as inspectPng takes it; `workers` 0 checks everything on the thread
    // that takes it.
    explicit PngCheckAhead(bool keepPixels, int workers = kMaxWorkers);
    ~PngCheckAhead();
    PngCheckAhead(const PngCheckAhead&) = delete;
    PngCheckAhead& operator=(const PngCheckAhead&) = delete;

    // Starts on the PNG files among these (by their signature), the largest first; a name
    // started before and not taken yet is left as it was.
    void start(const std::vector<ImageFile>& files);
    // What the check found in `name`, when it was started here with these very bytes (waiting
    // for it if it runs); it is then forgotten. Nothing for any other file.
    [[nodiscard]] std::optional<PngInspection> take(const std::string& name,
                                                    std::string_view bytes);

  private:
    enum class State { waiting, running, done };
    struct Job {
        std::string name;
        std::shared_ptr<const std::string> bytes;
        State state = State::waiting;
        PngInspection found;
    };
    // Checks the job, unlocking while it runs.
    void run(Job& job, std::unique_lock<std::mutex>& lock, PngScratch& scratch);
    // Runs the next waiting job; false when none waits (or the end has come).
    bool runNext(std::unique_lock<std::mutex>& lock, PngScratch& scratch);
    void work();
    void joinWorkers();

    const bool keepPixels_;
    const int maxWorkers_;
    std::mutex mutex_;
    std::condition_variable finished_;
    std::vector<std::unique_ptr<Job>> jobs_;  // waiting ones in the order they run
    bool stopping_ = false;
    PngScratch scratch_;  // for what the loader's thread checks
    std::vector<std::thread> workers_;
};

}  // namespace engine
