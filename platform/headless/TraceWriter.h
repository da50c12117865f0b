#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Trace.h"

namespace headless {

// Writes "<seconds, 3 decimals> <kind> <details>" lines. The time is the frame count at
// the frame interval, cut (not rounded) to whole milliseconds, so it never runs ahead.
// It also keeps the lines, for tests.
class TraceWriter : public engine::Trace {
  public:
    explicit TraceWriter(std::ostream* out = nullptr, double frameInterval = 1.0 / 60)
        : out_(out), interval_(frameInterval) {}

    void setFrame(std::uint64_t frame) { frame_ = frame; }
    std::uint64_t frame() const { return frame_; }
    std::string timestamp() const;

    void event(std::string_view kind, std::string_view details) override;

    const std::vector<std::string>& lines() const { return lines_; }
    void clear() { lines_.clear(); }

  private:
    std::ostream* out_;
    double interval_;
    std::uint64_t frame_ = 0;
    std::vector<std::string> lines_;
};

}  // namespace headless
