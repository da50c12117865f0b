#pragma once

#include <cstdio>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/base/LogSink.h"
#include "engine/services/Trace.h"

namespace desktop {

// Debug log lines go, as "log" events, to the trace and, if asked, to standard error.
// Warnings go to the trace and always to `console` (standard error), as "primer: ...".
// A host's log sink, when given, takes the console's place and hears every line.
class ConsoleLog : public engine::Log {
  public:
    ConsoleLog(engine::Trace& trace, bool echo, std::FILE* console = stderr,
               engine::LogSink* sink = nullptr)
        : trace_(trace), echo_(echo), console_(console), sink_(sink) {}
    void write(std::string_view line) override;
    void warn(std::string_view line) override;

  private:
    engine::Trace& trace_;
    bool echo_;
    std::FILE* console_;
    engine::LogSink* sink_;
};

}  // namespace desktop
