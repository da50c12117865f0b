#pragma once

#include <string_view>

namespace engine {

// Where the log's lines go for whoever watches the app run, besides the trace: standard
// error on a desktop, or the host's own log (a phone's system log, a browser's console)
// when the host hands one over. A backend calls it on the thread that logs, which is the
// one the engine runs on.
class LogSink {
  public:
    enum class Level {
        Debug,    // the app's debug log lines ("width:%f height:%f")
        Warning,  // a line for the person running the app too (no sound device, say)
    };
    virtual ~LogSink() = default;
    // One line, without a newline.
    virtual void line(Level level, std::string_view text) = 0;
};

// Standard error, where there is no host log: debug lines as they are, warnings as
// "primer: ...".
class StderrLogSink : public LogSink {
  public:
    void line(Level level, std::string_view text) override;
};

}  // namespace engine
