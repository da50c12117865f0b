#pragma once

#include <cstdint>

#include "platform/web/VorbisDecoder.h"

namespace web {

// The page's side of the sound: holds decoded sounds and plays them on two buses, each with
// its own volume. A voice is the music (kMusicVoice) or one effect by its id; starting a
// voice that still plays replaces it. A voice that does not loop ends by itself; stopping,
// pausing or resuming a voice that has ended does nothing.
class SoundOutput {
  public:
    enum class Bus { Music, Effects };
    using Buffer = int;  // a sound the page holds; 0 is none
    static constexpr std::uint32_t kMusicVoice = 0;

    virtual ~SoundOutput() = default;
    // Hands the samples over; 0 when the page cannot take them (no sound in this browser).
    [[nodiscard]] virtual Buffer upload(const DecodedSound& sound) = 0;
    virtual void start(std::uint32_t voice, Buffer buffer, bool loop, Bus bus) = 0;
    virtual void stop(std::uint32_t voice) = 0;
    virtual void pause(std::uint32_t voice) = 0;
    virtual void resume(std::uint32_t voice) = 0;
    virtual void stopBus(Bus bus) = 0;
    virtual void pauseBus(Bus bus) = 0;
    virtual void resumeBus(Bus bus) = 0;
    virtual void setVolume(Bus bus, float volume) = 0;  // 0..1
};

}  // namespace web
