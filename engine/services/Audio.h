/*
 * An abstract interface for playing sound. Music calls after playMusic name no track, so they act
 * on the music as a whole. Effects can be stopped singly by the id playEffect returned, while
 * pausing, resuming and volume apply to all of them together.
 */
#pragma once

#include <cstdint>
#include <string>

namespace engine {

// Background music plus sound effects addressed by the id that play returns.
class Audio {
  public:
    virtual ~Audio() = default;
    virtual void preloadMusic(const std::string& file) = 0;
    virtual void playMusic(const std::string& file, bool loop) = 0;
    virtual void stopMusic() = 0;
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void setMusicVolume(float volume) = 0;

    virtual void preloadEffect(const std::string& file) = 0;
    virtual std::uint32_t playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(std::uint32_t id) = 0;
    virtual void stopAllEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float effectsVolume() const = 0;
};

}  // namespace engine
