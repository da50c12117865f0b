#pragma once

#include <string>

#include "engine/JavaHost.h"
#include "engine/Log.h"
#include "engine/Trace.h"
#include "platform/desktop/VoiceRecorder.h"

namespace desktop {

// The desktop's stand-in for the app's Java host: one static method of one class, matched by class,
// name and signature (the voice recorder's command entry) answered by a VoiceRecorder. Commands:
// "record", "stopRecord", "play", "stopPlay". Calls are traced like the headless host's ("host
// setVideo record"; "host skipped ..." for a class or method it does not stand in for).
class RecorderHost : public engine::JavaHost {
  public:
    RecorderHost(VoiceRecorder& recorder, engine::Log& log, engine::Trace& trace,
                 engine::JavaStaticMethod method)
        : recorder_(recorder), log_(log), trace_(trace), method_(std::move(method)) {}

    bool callStaticStringMethod(const engine::JavaStaticMethod& method,
                                const std::string& argument) override;

  private:
    VoiceRecorder& recorder_;
    engine::Log& log_;
    engine::Trace& trace_;
    engine::JavaStaticMethod method_;
};

}  // namespace desktop
