#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/base/LogSink.h"

namespace testsupport {

// A host's log that keeps what it hears, in order.
class RecordingLogSink : public engine::LogSink {
  public:
    void line(Level level, std::string_view text) override { lines.emplace_back(level, text); }
    std::vector<std::string> at(Level level) const {
        std::vector<std::string> out;
        for (const auto& [l, text] : lines)
            if (l == level) out.push_back(text);
        return out;
    }
    std::vector<std::pair<Level, std::string>> lines;
};

}  // namespace testsupport
