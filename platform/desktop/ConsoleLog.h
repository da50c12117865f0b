#pragma once

#include <string_view>

#include "engine/Log.h"
#include "engine/Trace.h"

namespace desktop {

// Debug log lines go, as "log" events, to the trace and, if asked, to standard error.
class ConsoleLog : public engine::Log {
  public:
    ConsoleLog(engine::Trace& trace, bool echo) : trace_(trace), echo_(echo) {}
    void write(std::string_view line) override;

  private:
    engine::Trace& trace_;
    bool echo_;
};

}  // namespace desktop
