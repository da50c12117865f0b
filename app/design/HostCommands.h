#pragma once

#include "engine/services/JavaHost.h"

namespace primer {

// The app's Java host records and plays back the user's voice through one static method
// that takes a command: "record", "stopRecord", "play" or "stopPlay".
inline engine::JavaStaticMethod voiceRecorderMethod() {
    return {"com/kandorp/Brisel/Brisel", "setVideo", "(Ljava/lang/String;)V"};
}

}  // namespace primer
