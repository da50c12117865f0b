#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/Log.h"

namespace desktop {

// Records the user's voice from the default microphone and plays the take back through
// the default output, 16-bit mono. Only the latest take is kept, in memory, up to
// kMaxSeconds. Without a microphone (or on SDL's dummy driver, which has none) a request
// to record is logged and ignored.
class VoiceRecorder {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr int kMaxSeconds = 300;

    explicit VoiceRecorder(engine::Log& log);
    ~VoiceRecorder();
    VoiceRecorder(const VoiceRecorder&) = delete;
    VoiceRecorder& operator=(const VoiceRecorder&) = delete;

    // Starts a new take (playback stops first); false when there is no microphone.
    bool startRecording();
    // Ends the take and keeps it; nothing happens when not recording.
    void stopRecording();
    // Plays the take from its start (recording stops first); false without a take.
    bool startPlayback();
    void stopPlayback();

    // Moves what the microphone captured so far into the take; call once a frame.
    void pump();

    bool isRecording() const { return capture_ != 0; }
    // True until the whole take has been handed to the device or playback is stopped.
    bool isPlaying() const;
    const std::vector<std::int16_t>& take() const { return take_; }

  private:
    bool microphoneAvailable() const;

    engine::Log& log_;
    bool audioReady_ = false;
    SDL_AudioDeviceID capture_ = 0;
    SDL_AudioDeviceID playback_ = 0;
    std::vector<std::int16_t> take_;
    bool truncatedLogged_ = false;
};

}  // namespace desktop
