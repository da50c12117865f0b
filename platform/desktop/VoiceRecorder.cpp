#include "platform/desktop/VoiceRecorder.h"

#include <cstring>

namespace desktop {

namespace {

SDL_AudioSpec voiceSpec() {
    SDL_AudioSpec spec;
    SDL_zero(spec);
    spec.freq = VoiceRecorder::kSampleRate;
    spec.format = AUDIO_S16SYS;
    spec.channels = 1;
    spec.samples = 1024;
    spec.callback = nullptr;  // queued: we pull and push the samples ourselves
    return spec;
}

}  // namespace

VoiceRecorder::VoiceRecorder(engine::Log& log) : log_(log) {
    // Shares the audio subsystem (and its driver) with the sound engine; SDL counts users.
    audioReady_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

VoiceRecorder::~VoiceRecorder() {
    if (capture_) SDL_CloseAudioDevice(capture_);
    if (playback_) SDL_CloseAudioDevice(playback_);
    if (audioReady_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool VoiceRecorder::microphoneAvailable() const {
    const char* driver = audioReady_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return driver && std::strcmp(driver, "dummy") != 0 && SDL_GetNumAudioDevices(1) != 0;
}

bool VoiceRecorder::startRecording() {
    stopPlayback();
    if (capture_) stopRecording();
    if (!microphoneAvailable()) {
        log_.write("no microphone, record ignored");
        return false;
    }
    SDL_AudioSpec want = voiceSpec(), have;
    capture_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (!capture_) {
        log_.printf("no microphone, record ignored (%s)", SDL_GetError());
        return false;
    }
    take_.clear();
    truncatedLogged_ = false;
    SDL_PauseAudioDevice(capture_, 0);
    return true;
}

void VoiceRecorder::pump() {
    if (!capture_) return;
    const std::size_t limit = std::size_t(kSampleRate) * kMaxSeconds;
    std::int16_t buffer[4096];
    for (;;) {
        Uint32 got = SDL_DequeueAudio(capture_, buffer, sizeof buffer);
        if (got == 0) break;
        std::size_t n = got / sizeof(std::int16_t);
        std::size_t room = limit - std::min(limit, take_.size());
        if (n > room && !truncatedLogged_) {
            log_.printf("recording longer than %d s, the rest is dropped", kMaxSeconds);
            truncatedLogged_ = true;
        }
        take_.insert(take_.end(), buffer, buffer + std::min(n, room));
    }
}

void VoiceRecorder::stopRecording() {
    if (!capture_) return;
    SDL_PauseAudioDevice(capture_, 1);
    pump();
    SDL_CloseAudioDevice(capture_);
    capture_ = 0;
}

bool VoiceRecorder::startPlayback() {
    if (capture_) stopRecording();
    stopPlayback();
    if (take_.empty()) {
        log_.write("no recording to play, play ignored");
        return false;
    }
    SDL_AudioSpec want = voiceSpec(), have;
    playback_ = audioReady_ ? SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0) : 0;
    if (!playback_) {
        log_.printf("no sound device, play ignored (%s)", SDL_GetError());
        return false;
    }
    SDL_QueueAudio(playback_, take_.data(), Uint32(take_.size() * sizeof(std::int16_t)));
    SDL_PauseAudioDevice(playback_, 0);
    return true;
}

void VoiceRecorder::stopPlayback() {
    if (!playback_) return;
    SDL_ClearQueuedAudio(playback_);
    SDL_CloseAudioDevice(playback_);
    playback_ = 0;
}

bool VoiceRecorder::isPlaying() const {
    return playback_ != 0 && SDL_GetQueuedAudioSize(playback_) > 0;
}

}  // namespace desktop
