#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "engine/services/AssetFiles.h"
#include "engine/services/Audio.h"
#include "engine/base/Log.h"

namespace headless {

// No sound device: keeps the state a sound engine would have (the trace lines come from
// the engine::TracedAudio around it). Effect ids count up from 1. A sound file that is not in the
// assets still gets its id (nothing is heard, so it has ended at once) and one log line naming it.
// On the clock it is given, an effect that does not loop ends after its file's playing time (Ogg
// Vorbis; a file whose length cannot be read plays until stopped); time paused does not count.
class HeadlessAudio : public engine::Audio {
  public:
    enum class State { Stopped, Playing, Paused };
    using Clock = std::function<double()>;  // seconds

    HeadlessAudio(const engine::AssetFiles& assets, engine::Log& log, Clock clock = {})
        : assets_(assets), log_(log), clock_(std::move(clock)) {}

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
    // Effects still playing (or paused), by id, with their files.
    std::map<std::uint32_t, std::string> activeEffects() const;
    bool effectsPaused() const { return effectsPaused_; }
    const std::set<std::string>& preloaded() const { return preloaded_; }

  private:
    struct Effect {
        std::string file;
        double endsAt;  // on the clock; infinite for a loop or an unknown length
        bool paused = false;
        double left = 0;  // while paused: the seconds still to play
    };

    bool check(const std::string& file);
    double now() const { return clock_ ? clock_() : 0.0; }
    std::optional<double> length(const std::string& file);
    // Forgets the effects that have ended, so that a long run keeps only what plays.
    void forgetEnded() const;

    const engine::AssetFiles& assets_;
    engine::Log& log_;
    Clock clock_;
    std::set<std::string> missingLogged_;
    std::map<std::string, std::optional<double>> lengths_;
    std::set<std::string> preloaded_;
    State musicState_ = State::Stopped;
    std::string music_;
    float musicVolume_ = 1, effectsVolume_ = 1;
    std::uint32_t nextId_ = 1;
    mutable std::map<std::uint32_t, Effect> effects_;
    bool effectsPaused_ = false;
};

}  // namespace headless
