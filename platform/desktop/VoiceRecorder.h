#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "platform/desktop/Microphone.h"

namespace desktop {

// Records the user's voice from a microphone and plays the take back through the default
// output, 16-bit mono. Only the latest take is kept, in memory, up to kMaxSeconds, where
// the recording stops by itself (at the frame's pump that fills it). What it
// cannot do it reports as a Trouble, with the reason in reason(); telling the user is the
// caller's part (RecorderHost).
class VoiceRecorder {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kMaxSeconds = 300;  // a take's bound, seconds

    enum class Trouble {
        None,
        NoMicrophone,     // record: nothing to record from
        NothingRecorded,  // play: no take yet (or an empty one)
        NoSpeaker,        // play: no output to play on
        MicrophoneLost,   // the microphone went away while recording; the take so far is kept
    };

    // `microphone`: null for SDL's default capture device.
    explicit VoiceRecorder(engine::Log& log, std::unique_ptr<Microphone> microphone = nullptr);
    ~VoiceRecorder();
    VoiceRecorder(const VoiceRecorder&) = delete;
    VoiceRecorder& operator=(const VoiceRecorder&) = delete;

    // Starts a new take (playback stops first).
    [[nodiscard]] Trouble startRecording();
    // Ends the take and keeps it; nothing happens when not recording.
    void stopRecording();
    // Plays the take from its start (recording stops first).
    [[nodiscard]] Trouble startPlayback();
    void stopPlayback();

    // Moves what the microphone captured so far into the take; call once a frame, on the
    // frame thread. MicrophoneLost once, on the frame that finds the microphone gone (the
    // recording has then ended).
    [[nodiscard]] Trouble pump();

    bool isRecording() const { return recording_; }
    // True until the whole take has been handed to the device or playback is stopped.
    bool isPlaying() const;
    const std::vector<std::int16_t>& take() const { return take_; }
    // Puts a take kept elsewhere (at kSampleRate) in place of the latest one, for the next
    // playback; an empty one leaves nothing to play. Not while recording.
    void useTake(std::vector<std::int16_t> take) {
        if (!recording_) take_ = std::move(take);
    }
    // Why the last Trouble came, as the device or its driver put it; empty if it gave none.
    const std::string& reason() const { return reason_; }

  private:
    // Cuts the take to kMaxSeconds; true when it is full.
    bool keepWithinBound();

    engine::Log& log_;
    std::unique_ptr<Microphone> microphone_;
    bool audioReady_ = false;
    bool recording_ = false;
    SDL_AudioDeviceID playback_ = 0;
    std::vector<std::int16_t> take_;
    std::string reason_;
};

}  // namespace desktop
