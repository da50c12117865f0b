#include "platform/desktop/VoiceRecorder.h"

#include "platform/desktop/SdlMicrophone.h"

namespace desktop {

VoiceRecorder::VoiceRecorder(engine::Log& log, std::unique_ptr<Microphone> microphone)
    : log_(log), microphone_(std::move(microphone)) {
    if (!microphone_) microphone_ = std::make_unique<SdlMicrophone>(kSampleRate);
    // Shares the audio subsystem (and its driver) with the sound engine; SDL counts users.
    audioReady_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

VoiceRecorder::~VoiceRecorder() {
    if (recording_) microphone_->close();
    stopPlayback();
    microphone_.reset();
    if (audioReady_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

VoiceRecorder::Trouble VoiceRecorder::startRecording() {
    stopPlayback();
    stopRecording();
    reason_.clear();
    if (!microphone_->open(reason_)) return Trouble::NoMicrophone;
    recording_ = true;
    take_.clear();
    return Trouble::None;
}

bool VoiceRecorder::keepWithinBound() {
    const std::size_t limit = std::size_t(kSampleRate) * kMaxSeconds;
    if (take_.size() < limit) return false;
    take_.resize(limit);
    return true;
}

VoiceRecorder::Trouble VoiceRecorder::pump() {
    if (!recording_) return Trouble::None;
    bool there = microphone_->drain(take_);
    if (keepWithinBound()) {
        // The take is full: the recording ends here, as if stopped, and keeps what it has.
        log_.printf("recording reached its %d s bound and stopped", kMaxSeconds);
        microphone_->close();
        recording_ = false;
        return Trouble::None;
    }
    if (there) return Trouble::None;
    microphone_->close();
    recording_ = false;
    reason_.clear();
    return Trouble::MicrophoneLost;
}

void VoiceRecorder::stopRecording() {
    if (!recording_) return;
    // What arrived since the last frame belongs to the take; a device lost at this very
    // moment ends the take just the same.
    (void)microphone_->drain(take_);
    (void)keepWithinBound();
    microphone_->close();
    recording_ = false;
}

VoiceRecorder::Trouble VoiceRecorder::startPlayback() {
    stopRecording();
    stopPlayback();
    reason_.clear();
    if (take_.empty()) return Trouble::NothingRecorded;
    SDL_AudioSpec want = SdlMicrophone::voiceSpec(kSampleRate), have;  // the whole take queued
    // With no format changes allowed, SDL converts for the device, and the take can be queued as
    // recorded.
    playback_ = audioReady_ ? SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0) : 0;
    if (!playback_) {
        reason_ = SDL_GetError();
        return Trouble::NoSpeaker;
    }
    SDL_QueueAudio(playback_, take_.data(), Uint32(take_.size() * sizeof(std::int16_t)));
    // SDL opens a device paused; sound starts here, once the queue is filled.
    SDL_PauseAudioDevice(playback_, 0);
    return Trouble::None;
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
