#include "platform/desktop/RecorderHost.h"

namespace desktop {

bool RecorderHost::callStaticStringMethod(const engine::JavaStaticMethod& method,
                                          const std::string& argument) {
    bool known = method == method_;
    trace_.event("host", (known ? "" : "skipped ") + method.name + " " + argument);
    if (!known) return false;
    if (argument == "record")
        recorder_.startRecording();
    else if (argument == "stopRecord")
        recorder_.stopRecording();
    else if (argument == "play")
        recorder_.startPlayback();
    else if (argument == "stopPlay")
        recorder_.stopPlayback();
    else
        log_.printf("unknown voice command: %s", argument.c_str());
    return true;
}

}  // namespace desktop
