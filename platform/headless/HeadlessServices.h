#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/LogSink.h"
#include "engine/services/JavaHost.h"
#include "engine/services/MessageBox.h"
#include "engine/services/SeededRandom.h"
#include "engine/services/Trace.h"

namespace headless {

// Debug log lines become "log" trace events and, if asked, go to standard error too. A
// host's log sink, when given, hears every line instead of standard error (warnings as
// warnings), since a host that hands over its log has no console to echo to.
class TraceLog : public engine::Log {
  public:
    explicit TraceLog(engine::Trace& trace, bool echo = false, bool keepLines = true,
                      engine::LogSink* sink = nullptr)
        : trace_(trace), echo_(echo), keep_(keepLines), sink_(sink) {}
    void write(std::string_view line) override;
    void warn(std::string_view line) override;
    // The lines written so far, when kept.
    const std::vector<std::string>& lines() const { return lines_; }

  private:
    engine::Trace& trace_;
    bool echo_;
    bool keep_;
    engine::LogSink* sink_;
    std::vector<std::string> lines_;
    void record(std::string_view line, engine::LogSink::Level level);
};

using SeededRandom = engine::SeededRandom;

class HeadlessMessageBox : public engine::MessageBox {
  public:
    explicit HeadlessMessageBox(engine::Trace& trace) : trace_(trace) {}
    void show(const std::string& text, const std::string& title) override;
    int shown() const { return shown_; }

  private:
    engine::Trace& trace_;
    int shown_ = 0;
};

// Stands in for the app's Java host: knows the methods it is told of, and traces calls
// ("host setVideo record", or "host skipped setVideo record" for an unknown one).
class HeadlessJavaHost : public engine::JavaHost {
  public:
    explicit HeadlessJavaHost(engine::Trace& trace, bool keepCalls = true)
        : trace_(trace), keep_(keepCalls) {}
    // Methods it answers for: matched by class, name and signature.
    void addMethod(engine::JavaStaticMethod method) { methods_.push_back(std::move(method)); }
    bool callStaticStringMethod(const engine::JavaStaticMethod& method,
                                const std::string& argument) override;
    const std::vector<std::string>& calls() const { return calls_; }
    // Told of each call of a known method after it is traced (the driver's stand-in
    // recorder listens for the end of a take); none by default.
    using Listener = std::function<void(const engine::JavaStaticMethod&, const std::string&)>;
    void setListener(Listener listener) { listener_ = std::move(listener); }

  private:
    engine::Trace& trace_;
    bool keep_;
    Listener listener_;
    std::vector<engine::JavaStaticMethod> methods_;
    std::vector<std::string> calls_;
};

}  // namespace headless
