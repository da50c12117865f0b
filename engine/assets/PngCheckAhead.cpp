#include "engine/assets/PngCheckAhead.h"

#include <algorithm>
#include <system_error>

namespace engine {

PngCheckAhead::PngCheckAhead(bool keepPixels, int workers)
    : keepPixels_(keepPixels), maxWorkers_(std::max(0, workers)) {}

PngCheckAhead::~PngCheckAhead() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;  // what waits is not started
    }
    joinWorkers();
}

void PngCheckAhead::joinWorkers() {
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
}

void PngCheckAhead::start(const std::vector<ImageFile>& files) {
    joinWorkers();  // the last batch's, which end once it is checked
    std::unique_lock<std::mutex> lock(mutex_);
    std::size_t first = jobs_.size();
    for (const ImageFile& file : files) {
        if (!file.bytes || !file.bytes->starts_with("\x89PNG")) continue;
        bool known = std::any_of(jobs_.begin(), jobs_.end(),
                                 [&](const auto& job) { return job->name == file.name; });
        if (known) continue;
        auto job = std::make_unique<Job>();
        job->name = file.name;
        job->bytes = file.bytes;
        jobs_.push_back(std::move(job));
    }
    // The largest first: the others fit in beside it.
    std::stable_sort(
        jobs_.begin() + std::ptrdiff_t(first), jobs_.end(),
        [](const auto& a, const auto& b) { return a->bytes->size() > b->bytes->size(); });
    unsigned cores = std::thread::hardware_concurrency();
    int spare = cores > 1 ? int(cores) - 1 : 0;  // the loader's thread checks too
    std::size_t count =
        std::min({std::size_t(maxWorkers_), std::size_t(spare), jobs_.size() - first});
    lock.unlock();
    for (std::size_t i = 0; i < count; ++i) {
        try {
            workers_.emplace_back([this] { work(); });
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the loader's thread checks the rest
        }
    }
}

void PngCheckAhead::run(Job& job, std::unique_lock<std::mutex>& lock, PngScratch& scratch) {
    job.state = State::running;
    lock.unlock();
    PngInspection found = inspectPng(*job.bytes, keepPixels_, PngInflate::whole, &scratch);
    lock.lock();
    job.found = std::move(found);
    job.state = State::done;
    finished_.notify_all();
}

bool PngCheckAhead::runNext(std::unique_lock<std::mutex>& lock, PngScratch& scratch) {
    if (stopping_) return false;
    for (auto& job : jobs_)
        if (job->state == State::waiting) {
            run(*job, lock, scratch);
            return true;
        }
    return false;
}

void PngCheckAhead::work() {
    // The largest file comes first, so this room is never made again.
    PngScratch scratch;
    std::unique_lock<std::mutex> lock(mutex_);
    while (runNext(lock, scratch)) {
    }
}

std::optional<PngInspection> PngCheckAhead::take(const std::string& name, std::string_view bytes) {
    std::unique_lock<std::mutex> lock(mutex_);
    auto it = std::find_if(jobs_.begin(), jobs_.end(),
                           [&](const auto& job) { return job->name == name; });
    if (it == jobs_.end()) return std::nullopt;
    Job& job = **it;
    if (job.state == State::waiting) run(job, lock, scratch_);
    // Meanwhile the others waiting are checked here too.
    while (job.state != State::done)
        if (!runNext(lock, scratch_))
            finished_.wait(lock, [&] { return job.state == State::done; });
    bool same = *job.bytes == bytes;
    std::optional<PngInspection> found;
    if (same) found = std::move(job.found);
    // Found again: the job's place may have moved while this thread checked others.
    jobs_.erase(
        std::find_if(jobs_.begin(), jobs_.end(), [&](const auto& j) { return j.get() == &job; }));
    return found;
}

}  // namespace engine
