#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/services/Trace.h"

namespace headless {

// Writes "<seconds, 3 decimals> <kind> <details>" lines. The time is the engine's clock: the
// frame count at the frame interval, plus what frames of other lengths (real elapsed time,
// advance()) added beyond it, cut (not rounded) to whole milliseconds, so it never runs
// ahead. Frames of the interval alone keep it an exact multiple of the interval.
// Lines are written out in blocks: gathered until flush() (the end of every frame, and
// before the program exits; the destructor too) or until a block reaches kBlockBytes, so
// that a run of a million events makes a few thousand writes, not a million. A kill or a
// crash loses at most the lines since the last flush: those of the frame in progress.
// Only a writer told to keep lines (tests read them back) holds them in memory, so a long
// run stays flat.
class TraceWriter : public engine::Trace {
  public:
    explicit TraceWriter(std::ostream* out = nullptr, bool keepLines = true,
                         double frameInterval = 1.0 / 60)
        : out_(out), keep_(keepLines), interval_(frameInterval) {}
    ~TraceWriter() override { flush(); }
    TraceWriter(const TraceWriter&) = delete;
    TraceWriter& operator=(const TraceWriter&) = delete;

    static constexpr std::size_t kBlockBytes = 64 * 1024;

    void setFrame(std::uint64_t frame) { frame_ = frame; }
    std::uint64_t frame() const { return frame_; }
    // One frame of `seconds`.
    void advance(double seconds) {
        ++frame_;
        beyond_ += seconds - interval_;
    }
    double seconds() const { return double(frame_) * interval_ + beyond_; }
    std::string timestamp() const;

    void event(std::string_view kind, std::string_view details) override;
    // Writes the lines gathered so far and checks that they were written.
    void flush();

    // True once a block could not be written out (a full disk, a closed pipe), found at
    // the flush that wrote it; from then on nothing more is written.
    bool failed() const { return !failure_.empty(); }
    // Why the first failed block could not be written.
    const std::string& failure() const { return failure_; }

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

  private:
    std::ostream* out_;
    bool keep_;
    double interval_;
    std::uint64_t frame_ = 0;
    double beyond_ = 0;  // seconds that frames longer or shorter than the interval added
    std::string failure_;
    std::string block_;  // lines not written out yet
    std::vector<std::string> lines_;
};

}  // namespace headless
