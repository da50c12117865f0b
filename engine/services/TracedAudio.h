#pragma once

#include <cstdint>
#include <string>

#include "engine/services/Audio.h"
#include "engine/services/Trace.h"

namespace engine {

// Passes every request on to the sound engine it wraps and then writes one "music" or
// "effect" trace line for it, so every backend's sound requests read the same in the
// trace. The line follows the call, so a log line the call writes (a missing file) comes
// first, and an effect's line carries the id the wrapped engine gave it.
class TracedAudio : public Audio {
  public:
    TracedAudio(Audio& inner, Trace& trace) : inner_(inner), trace_(trace) {}

    void preloadMusic(const std::string& file) override;
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override;
    void pauseMusic() override;
    void resumeMusic() override;
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override;
    std::uint32_t playEffect(const std::string& file, bool loop) override;
    void stopEffect(std::uint32_t id) override;
    void stopAllEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return inner_.effectsVolume(); }

  private:
    Audio& inner_;
    Trace& trace_;
};

}  // namespace engine
