#include "platform/desktop/RecorderHost.h"

namespace desktop {

bool RecorderHost::callStaticStringMethod(const std::string& className, const std::string& method,
                                          const std::string& argument) {
    bool known = className == className_ && method == method_;
    trace_.event("host", (known ? "" : "skipped ") + method + " " + argument);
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
