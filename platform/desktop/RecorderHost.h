#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/JavaHost.h"
#include "engine/services/MessageBox.h"
#include "engine/services/ShownIndex.h"
#include "engine/services/Trace.h"
#include "platform/desktop/VoiceRecorder.h"
#include "platform/practicelog/TakeKeeper.h"

namespace desktop {

// The desktop's stand-in for the app's Java host: one static method of one class, matched by
// class, name and signature (the voice recorder's command entry) answered by a VoiceRecorder.
// Commands: "record", "stopRecord", "play", "stopPlay". Calls are traced like the headless
// host's ("host setVideo record"; "host skipped ..." for a class or method it does not stand
// in for).
//
// It tells the app when a recording or a playback it started has ended by itself (the whole
// take played, the take's bound, the microphone lost, or it could not start at all), as a
// "voiceEnded" call posted to its inbox, so the screen does not wait for a second tap.
// What the recorder could not do is told to the user too: a short message in the app's
// dialog and one log line, each time the child asks for it, except while the same message
// is still up or within kQuietSeconds of its closing, so that a child tapping on does not
// stack dialogs (no microphone, nothing recorded, no speaker, the microphone lost mid-take).
class RecorderHost : public engine::JavaHost {
  public:
    // A message's own quiet time after it closes, in seconds of frames.
    static constexpr double kQuietSeconds = 3;
    // Whether the dialog shows (or holds back) a message of this text; without it a message
    // counts as closed as soon as it was shown.
    using Showing = std::function<bool(const std::string& text)>;

    RecorderHost(VoiceRecorder& recorder, engine::MessageBox& messages, engine::Log& log,
                 engine::Trace& trace, engine::JavaStaticMethod method, Showing showing = {})
        : recorder_(recorder),
          messages_(messages),
          log_(log),
          trace_(trace),
          method_(std::move(method)),
          showing_(std::move(showing)) {}

    bool callStaticStringMethod(const engine::JavaStaticMethod& method,
                                const std::string& argument) override;

    // Told, on the frame thread, of each take as it ends (stopRecord, the take's bound, the
    // microphone lost): its samples and their rate. None by default.
    using TakeEnded = std::function<void(const std::vector<std::int16_t>& take, int rate)>;
    void onTakeEnded(TakeEnded listener) { takeEnded_ = std::move(listener); }
    // With a practice log: each take is kept there under the passage the reading screen
    // shows (as it published it), and "play" plays that passage's latest take, or, with
    // none, what plays with nothing recorded. While no passage is shown (kNone), takes are
    // neither kept nor looked up: the recorder works as without a log.
    void keepTakesIn(practicelog::TakeKeeper& keeper, const engine::ShownIndex& shown) {
        keeper_ = &keeper;
        shown_ = &shown;
    }

    // The recorder's frame, on the frame thread, before the app's: a microphone found gone is
    // told here, at the first frame after its sound thread noticed, and an end found here is
    // posted for the app's frame that follows. `dt`: the frame's seconds.
    void frame(double dt = 0);

  private:
    void tell(VoiceRecorder::Trouble trouble);
    void takeDone();
    // Posts the end of "record" or "play" when `asked` was set; clears it.
    void ended(bool& asked, const char* what);
    // The passage shown, or kNone without a practice log.
    int passage() const { return shown_ ? shown_->current() : engine::ShownIndex::kNone; }
    void keepTake();

    VoiceRecorder& recorder_;
    engine::MessageBox& messages_;
    engine::Log& log_;
    engine::Trace& trace_;
    engine::JavaStaticMethod method_;
    Showing showing_;
    TakeEnded takeEnded_;
    double now_ = 0;  // seconds of frames since the host was made
    // A message shown: while up, the time is unknown (negative); then when it closed.
    std::map<VoiceRecorder::Trouble, double> closedAt_;
    // What the app asked for and has not been told has ended.
    bool recordAsked_ = false;
    bool playAsked_ = false;
    practicelog::TakeKeeper* keeper_ = nullptr;
    const engine::ShownIndex* shown_ = nullptr;
};

}  // namespace desktop
