#include "platform/desktop/SdlMicrophone.h"

#include <cstring>

namespace desktop {

SdlMicrophone::SdlMicrophone(int sampleRate) : sampleRate_(sampleRate) {
    // Shares the audio subsystem (and its driver) with the sound engine; SDL counts users.
    audioReady_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

SdlMicrophone::~SdlMicrophone() {
    close();
    if (audioReady_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

SDL_AudioSpec SdlMicrophone::voiceSpec(int sampleRate) {
    SDL_AudioSpec spec;
    SDL_zero(spec);
    spec.freq = sampleRate;
    spec.format = AUDIO_S16SYS;
    spec.channels = 1;
    spec.samples = 1024;
    spec.callback = nullptr;
    return spec;
}

bool SdlMicrophone::open(std::string& why) {
    close();
    const char* driver = audioReady_ ? SDL_GetCurrentAudioDriver() : nullptr;
    if (!driver || std::strcmp(driver, "dummy") == 0 || SDL_GetNumAudioDevices(1) == 0) {
        why = driver ? "no capture device" : "no sound driver";
        return false;
    }
    SDL_AudioSpec want = voiceSpec(sampleRate_), have;
    device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (!device_) {
        why = SDL_GetError();
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

bool SdlMicrophone::drain(std::vector<std::int16_t>& into) {
    if (!device_) return false;
    std::int16_t buffer[4096];
    while (Uint32 got = SDL_DequeueAudio(device_, buffer, sizeof buffer))
        into.insert(into.end(), buffer, buffer + got / sizeof(std::int16_t));
    // SDL's sound thread marks a device that went away as stopped; an open, unpaused
    // device is otherwise always playing.
    return SDL_GetAudioDeviceStatus(device_) != SDL_AUDIO_STOPPED;
}

void SdlMicrophone::close() {
    if (!device_) return;
    SDL_CloseAudioDevice(device_);
    device_ = 0;
}

}  // namespace desktop
