#pragma once

#include "engine/services/JavaHost.h"

namespace primer {

// The app's Java host records and plays back the user's voice through one static method
// that takes a command: "record", "stopRecord", "play" or "stopPlay".
inline engine::JavaStaticMethod voiceRecorderMethod() {
    return {"com/kandorp/Brisel/Brisel", "setVideo", "(Ljava/lang/String;)V"};
}

// What a host that knows may post the other way (engine::HostInbox): a recording or a
// playback has ended of its own accord (the take's bound, no microphone, the end of the
// take), with the argument kVoiceEndedRecord or kVoiceEndedPlay. The app traces it as
// "voice ended record" / "voice ended play".
inline constexpr const char* kVoiceEnded = "voiceEnded";
inline constexpr const char* kVoiceEndedRecord = "record";
inline constexpr const char* kVoiceEndedPlay = "play";

}  // namespace primer
