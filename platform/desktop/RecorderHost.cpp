/*
 * Turns the app's voice commands into calls on the recorder, and reports back what ends without
 * the app asking for it. Two flags remember what the app asked for: a stop command clears its flag
 * first, so only an end the app did not order is posted as "voiceEnded". frame() pumps the
 * recorder, hands on a take that ended there and then posts the ends. Troubles from either path go
 * through tell(), which holds back repeats.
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

// Trouble::None has no row and gives null, so callers can pass every result to tell() without
// checking it first.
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
    if (argument == "record") {
        playAsked_ = false;  // the recorder stops a playback first; the screen allows none
        Trouble t = recorder_.startRecording();
        // Set even when the start failed, then cleared at once by ended(): the app hears of the
        // end once, and frame() does not post it again.
        recordAsked_ = true;
        if (t != Trouble::None) ended(recordAsked_, "record");
        tell(t);
    } else if (argument == "stopRecord") {
        recordAsked_ = false;
        // Asked before the stop, which ends the recording. A take that already ended by itself in
        // frame() was handed on there and must not be handed on twice.
        const bool recording = recorder_.isRecording();
        recorder_.stopRecording();
        if (recording) takeDone();
    } else if (argument == "play") {
        recordAsked_ = false;
        // The passage's latest take replaces the recorder's own, brought to the recorder's rate.
        // With no take kept, an empty one is set, so another passage's recording is not played in
        // its place.
        if (keeper_ && passage() != engine::ShownIndex::kNone) {
            auto sound = keeper_->latestSound(passage());
            recorder_.useTake(
                sound ? practicelog::TakeAudio::resample(*sound, VoiceRecorder::kSampleRate).samples
                      : std::vector<std::int16_t>{});
        }
        Trouble t = recorder_.startPlayback();
        playAsked_ = true;
        if (t != Trouble::None) ended(playAsked_, "play");
        tell(t);
    } else if (argument == "stopPlay") {
        playAsked_ = false;
        recorder_.stopPlayback();
    } else {
        log_.printf("unknown voice command: %s", argument.c_str());
    }
    return true;
}

void RecorderHost::frame(double dt) {
    now_ += dt;
    // A negative time means the message was still up; the first frame that no longer finds it
    // starts its quiet time. The table lookup cannot give null, as tell() only enters troubles
    // that have a row.
    for (auto& [trouble, at] : closedAt_)
        if (at < 0 && !(showing_ && showing_(telling(trouble)->message))) at = now_;
    // pump() may end the recording, so the state before it is needed to notice the change.
    const bool recording = recorder_.isRecording();
    tell(recorder_.pump());
    // The take's bound or a lost microphone ended it.
    if (recording && !recorder_.isRecording()) takeDone();
    // Comes after takeDone(), so the take has been handed on before the app is told of the end.
    if (recordAsked_ && !recorder_.isRecording()) ended(recordAsked_, "record");
    if (playAsked_ && !recorder_.isPlaying()) ended(playAsked_, "play");
    if (keeper_) keeper_->passLog(log_);
}

void RecorderHost::takeDone() {
    if (takeEnded_) takeEnded_(recorder_.take(), VoiceRecorder::kSampleRate);
    keepTake();
}

void RecorderHost::keepTake() {
    if (!keeper_ || passage() == engine::ShownIndex::kNone || recorder_.take().empty()) return;
    keeper_->keep(passage(), {VoiceRecorder::kSampleRate, recorder_.take()});
}

void RecorderHost::ended(bool& asked, const char* what) {
    asked = false;
    inbox().post({"voiceEnded", what});
}

void RecorderHost::tell(Trouble t) {
    const Telling* k = telling(t);
    if (!k) return;
    // A message that closed at 10.0 is held back at 12.9 and shown again at 13.0. Each trouble has
    // its own time, so one does not silence another.
    if (auto it = closedAt_.find(t); it != closedAt_.end()) {
        bool up = it->second < 0 || (showing_ && showing_(k->message));
        if (up || now_ - it->second < kQuietSeconds) return;
    }
    const std::string& why = recorder_.reason();
    if (why.empty())
        log_.write(k->logLine);
    else
        log_.printf("%s (%s)", k->logLine, why.c_str());
    messages_.show(k->message, kTitle);
    // Without a way to ask whether the dialog is up, the quiet time runs from the showing itself.
    closedAt_[t] = showing_ ? -1 : now_;
}

}  // namespace desktop
