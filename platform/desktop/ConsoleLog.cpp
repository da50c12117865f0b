/*
 * Hands each line to the sink or else the console, then to the trace in either case.
 */
#include "platform/desktop/ConsoleLog.h"

namespace desktop {

void ConsoleLog::write(std::string_view line) {
    // The length is passed to printf because a string_view need not end in a null.
    if (sink_)
        sink_->line(engine::LogSink::Level::Debug, line);
    else if (echo_)
        std::fprintf(console_, "%.*s\n", int(line.size()), line.data());
    trace_.event("log", line);
}

void ConsoleLog::warn(std::string_view line) {
    if (sink_)
        sink_->line(engine::LogSink::Level::Warning, line);
    else
        std::fprintf(console_, "primer: %.*s\n", int(line.size()), line.data());
    trace_.event("log", line);
}

}  // namespace desktop
