/*
 * Records each log line in the trace first, then passes it to the sink; only debug lines depend on
 * the echo flag.
 */
#include "platform/web/ConsoleLog.h"

namespace web {

void ConsoleLog::write(std::string_view line) {
    trace_.event("log", line);
    if (echo_) sink_.line(engine::LogSink::Level::Debug, line);
}

void ConsoleLog::warn(std::string_view line) {
    trace_.event("log", line);
    sink_.line(engine::LogSink::Level::Warning, line);
}

}  // namespace web
