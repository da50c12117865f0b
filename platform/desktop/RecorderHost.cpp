/*
 * Turns command strings into calls on the recorder and passes the outcome of starting, and of each
 * frame's pump(), to tell(). There a cause is looked up in a table and, the first time it occurs,
 * logged and shown to the user. The set of causes already told lasts as long as the host.
 */
#include "platform/desktop/RecorderHost.h"

namespace desktop {

using Trouble = VoiceRecorder::Trouble;

namespace {

// The title of the app's own messages.
constexpr const char* kTitle = "温馨提示～";

// What each cause is called in the log and what the user is told.
struct Telling {
    Trouble trouble;
    const char* logLine;
    const char* message;
};
constexpr Telling kTellings[] = {
    {Trouble::NoMicrophone, "no microphone, record ignored", "没有找到麦克风，不能录音"},
    {Trouble::NothingRecorded, "no recording to play, play ignored",
     "还没有录音哦，先按录音键录一段吧"},
    {Trouble::NoSpeaker, "no sound device, play ignored", "没有找到喇叭，不能播放录音"},
    {Trouble::MicrophoneLost, "microphone lost, recording stopped", "麦克风断开了，录音停下来了"},
};

// Null for a value with no row in the table, which tell() takes as nothing to report.
const Telling* telling(Trouble t) {
    for (const Telling& k : kTellings)
        if (k.trouble == t) return &k;
    return nullptr;
}

}  // namespace

bool RecorderHost::callStaticStringMethod(const engine::JavaStaticMethod& method,
                                          const std::string& argument) {
    bool known = method == method_;
    trace_.event("host", (known ? "" : "skipped ") + method.name + " " + argument);
    if (!known) return false;
    if (argument == "record")
        tell(recorder_.startRecording());
    else if (argument == "stopRecord")
        recorder_.stopRecording();
    else if (argument == "play")
        tell(recorder_.startPlayback());
    else if (argument == "stopPlay")
        recorder_.stopPlayback();
    else
        log_.printf("unknown voice command: %s", argument.c_str());
    // True means the method was recognised; an unknown command or a recording that could not start
    // still returns true.
    return true;
}

void RecorderHost::frame() {
    tell(recorder_.pump());
}

void RecorderHost::tell(Trouble t) {
    const Telling* k = telling(t);
    // The lookup comes first, so values without a row never enter told_. A second NoSpeaker, for
    // example, fails the insert and ends here without a log line or a dialog.
    if (!k || !told_.insert(t).second) return;
    const std::string& why = recorder_.reason();
    if (why.empty())
        log_.write(k->logLine);
    else
        log_.printf("%s (%s)", k->logLine, why.c_str());
    messages_.show(k->message, kTitle);
}

}  // namespace desktop
