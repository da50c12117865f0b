#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/AssetFiles.h"
#include "engine/Audio.h"
#include "engine/Log.h"
#include "engine/Trace.h"

namespace headless {

// No sound device: keeps the state a sound engine would have and traces every request.
// Effect ids count up from 1. A sound file that is not in the assets still gets its id
// (nothing is heard) and one log line naming it.
class HeadlessAudio : public engine::Audio {
  public:
    enum class State { Stopped, Playing, Paused };

    HeadlessAudio(const engine::AssetFiles& assets, engine::Log& log, engine::Trace& trace)
        : assets_(assets), log_(log), trace_(trace) {}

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
    float effectsVolume() const override { return effectsVolume_; }

    State musicState() const { return musicState_; }
    const std::string& music() const { return music_; }
    float musicVolume() const { return musicVolume_; }
    // Effects not stopped, by id (a headless effect never ends by itself).
    const std::map<std::uint32_t, std::string>& activeEffects() const { return effects_; }
    bool effectsPaused() const { return effectsPaused_; }
    const std::set<std::string>& preloaded() const { return preloaded_; }

  private:
    void check(const std::string& file);

    const engine::AssetFiles& assets_;
    engine::Log& log_;
    engine::Trace& trace_;
    std::set<std::string> missingLogged_;
    std::set<std::string> preloaded_;
    State musicState_ = State::Stopped;
    std::string music_;
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::uint32_t nextId_ = 1;
    std::map<std::uint32_t, std::string> effects_;
    bool effectsPaused_ = false;
};

}  // namespace headless
