#pragma once

#include "engine/Log.h"
#include "engine/Trace.h"

namespace web {

// Debug log lines become "log" trace events and, unless the trace already goes to the
// console, console lines of their own; warnings always reach the console (console.warn).
class ConsoleLog : public engine::Log {
  public:
    ConsoleLog(engine::Trace& trace, bool echo) : trace_(trace), echo_(echo) {}
    void write(std::string_view line) override;
    void warn(std::string_view line) override;

  private:
    engine::Trace& trace_;
    bool echo_;
};

}  // namespace web
