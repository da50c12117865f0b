#pragma once

#include <SDL.h>

#include "platform/desktop/Microphone.h"

namespace desktop {

// SDL's default capture device, queued: SDL's sound thread fills the queue, drain() on the
// frame thread empties it and notices a device that SDL has marked lost. SDL's dummy driver
// (what the sound engine falls back to without a sound device) counts as no microphone.
class SdlMicrophone : public Microphone {
  public:
    explicit SdlMicrophone(int sampleRate);
    ~SdlMicrophone() override;
    SdlMicrophone(const SdlMicrophone&) = delete;
    SdlMicrophone& operator=(const SdlMicrophone&) = delete;

    // 16-bit mono at `sampleRate`, queued (no callback): the voice's format in and out.
    static SDL_AudioSpec voiceSpec(int sampleRate);

    [[nodiscard]] bool open(std::string& why) override;
    [[nodiscard]] bool drain(std::vector<std::int16_t>& into) override;
    void close() override;

  private:
    int sampleRate_;
    bool audioReady_ = false;
    SDL_AudioDeviceID device_ = 0;
};

}  // namespace desktop
