#pragma once

#include <string_view>

#include "engine/Log.h"
#include "engine/Trace.h"

namespace desktop {

// Debug log lines go to standard error and, as "log" events, to the trace.
class ConsoleLog : public engine::Log {
  public:
    explicit ConsoleLog(engine::Trace& trace) : trace_(trace) {}
    void write(std::string_view line) override;

  private:
    engine::Trace& trace_;
};

}  // namespace desktop
