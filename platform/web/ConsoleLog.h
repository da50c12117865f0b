#pragma once

#include "engine/base/Log.h"
#include "engine/base/LogSink.h"
#include "engine/services/Trace.h"

namespace web {

// Debug log lines become "log" trace events and, unless the trace already goes to the
// console, lines of the sink (the browser's console, or the host's own log); warnings
// always reach the sink.
class ConsoleLog : public engine::Log {
  public:
    ConsoleLog(engine::Trace& trace, bool echo, engine::LogSink& sink)
        : trace_(trace), echo_(echo), sink_(sink) {}
    void write(std::string_view line) override;
    void warn(std::string_view line) override;

  private:
    engine::Trace& trace_;
    bool echo_;
    engine::LogSink& sink_;
};

}  // namespace web
