#pragma once

#include <string>

#include "engine/JavaHost.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "platform/desktop/VoiceRecorder.h"

namespace desktop {

// The desktop's stand-in for the app's Java host: one static method of one class (the
// voice recorder's command entry) answered by a VoiceRecorder. Commands: "record",
// "stopRecord", "play", "stopPlay". Calls are traced like the headless host's ("host
// setVideo record"; "host skipped ..." for a class or method it does not stand in for).
class RecorderHost : public engine::JavaHost {
  public:
    RecorderHost(VoiceRecorder& recorder, engine::Log& log, engine::Trace& trace,
                 std::string className, std::string method)
        : recorder_(recorder),
          log_(log),
          trace_(trace),
          className_(std::move(className)),
          method_(std::move(method)) {}

    bool callStaticStringMethod(const std::string& className, const std::string& method,
                                const std::string& argument) override;

  private:
    VoiceRecorder& recorder_;
    engine::Log& log_;
    engine::Trace& trace_;
    std::string className_, method_;
};

}  // namespace desktop
