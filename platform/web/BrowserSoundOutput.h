#pragma once

#include "platform/web/SoundOutput.h"

namespace web {

// The page's audio graph (web/sound.js, the page's `primerSound`) behind SoundOutput: each
// call goes straight to the page; the page keeps the buffers and the voices.
class BrowserSoundOutput : public SoundOutput {
  public:
    [[nodiscard]] Buffer upload(const DecodedSound& sound) override;
    void start(std::uint32_t voice, Buffer buffer, bool loop, Bus bus) override;
    void stop(std::uint32_t voice) override;
    void pause(std::uint32_t voice) override;
    void resume(std::uint32_t voice) override;
    void stopBus(Bus bus) override;
    void pauseBus(Bus bus) override;
    void resumeBus(Bus bus) override;
    void setVolume(Bus bus, float volume) override;
};

}  // namespace web
