#pragma once

#include <set>
#include <string>

#include "engine/services/JavaHost.h"
#include "engine/base/Log.h"
#include "engine/services/MessageBox.h"
#include "engine/services/Trace.h"
#include "platform/desktop/VoiceRecorder.h"

namespace desktop {

// The desktop's stand-in for the app's Java host: one static method of one class, matched by
// class, name and signature (the voice recorder's command entry) answered by a VoiceRecorder.
// Commands: "record", "stopRecord", "play", "stopPlay". Calls are traced like the headless
// host's ("host setVideo record"; "host skipped ..." for a class or method it does not stand
// in for). The app never hears back from a host, so what the recorder could not do is told
// to the user here: a short message in the app's dialog and one log line, once per cause
// in a run (no microphone, nothing recorded, no speaker, the microphone lost mid-take).
class RecorderHost : public engine::JavaHost {
  public:
    RecorderHost(VoiceRecorder& recorder, engine::MessageBox& messages, engine::Log& log,
                 engine::Trace& trace, engine::JavaStaticMethod method)
        : recorder_(recorder),
          messages_(messages),
          log_(log),
          trace_(trace),
          method_(std::move(method)) {}

    bool callStaticStringMethod(const engine::JavaStaticMethod& method,
                                const std::string& argument) override;

    // The recorder's frame, on the frame thread: a microphone found gone is told here, at the
    // first frame after its sound thread noticed.
    void frame();

  private:
    void tell(VoiceRecorder::Trouble trouble);

    VoiceRecorder& recorder_;
    engine::MessageBox& messages_;
    engine::Log& log_;
    engine::Trace& trace_;
    engine::JavaStaticMethod method_;
    std::set<VoiceRecorder::Trouble> told_;
};

}  // namespace desktop
