#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Log.h"

namespace testsupport {

// The engine's log that keeps its lines, in order, for a test to read back.
class RecordingLog : public engine::Log {
  public:
    void write(std::string_view line) override { lines.emplace_back(line); }
    // How many times `line` was written.
    int count(const std::string& line) const {
        return int(std::count(lines.begin(), lines.end(), line));
    }
    std::vector<std::string> lines;
};

}  // namespace testsupport
