/*
 * Log lines, message boxes and host calls all come out here as events of the trace their object
 * was built with, so one ordered record shows what the engine asked for.
 */
#include "platform/headless/HeadlessServices.h"

#include <algorithm>
#include <cstdio>

namespace headless {

void TraceLog::record(std::string_view line, engine::LogSink::Level level) {
    if (keep_) lines_.emplace_back(line);
    trace_.event("log", line);
    // The view need not end in a zero byte, so the print below is bounded by its length.
    if (sink_)
        sink_->line(level, line);
    else if (echo_)
        std::fprintf(stderr, "%.*s\n", int(line.size()), line.data());
}

void TraceLog::write(std::string_view line) {
    record(line, engine::LogSink::Level::Debug);
}

void TraceLog::warn(std::string_view line) {
    record(line, engine::LogSink::Level::Warning);
}

void HeadlessMessageBox::show(const std::string& text, const std::string& title) {
    ++shown_;
    trace_.event("messagebox", title + " | " + text);
}

bool HeadlessJavaHost::callStaticStringMethod(const engine::JavaStaticMethod& method,
                                              const std::string& argument) {
    bool known = std::find(methods_.begin(), methods_.end(), method) != methods_.end();
    trace_.event("host", (known ? "" : "skipped ") + method.name + " " + argument);
    if (known && keep_) calls_.push_back(method.name + " " + argument);
    // The listener runs last: anything it traces itself comes after the call that caused it.
    if (known && listener_) listener_(method, argument);
    return known;
}

}  // namespace headless
