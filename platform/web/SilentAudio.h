#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "engine/AssetFiles.h"
#include "engine/Audio.h"
#include "engine/Log.h"

namespace web {

// Sound in a page that plays none yet: keeps what a sound engine would (music state,
// volumes, effect ids counting up from 1) and logs a sound file the assets lack once, so
// the page's trace reads as the other backends' do.
class SilentAudio : public engine::Audio {
  public:
    SilentAudio(const engine::AssetFiles& assets, engine::Log& log) : assets_(assets), log_(log) {}

    void preloadMusic(const std::string& file) override { check(file); }
    void playMusic(const std::string& file, bool) override { check(file); }
    void stopMusic() override {}
    void pauseMusic() override {}
    void resumeMusic() override {}
    void setMusicVolume(float) override {}

    void preloadEffect(const std::string& file) override { check(file); }
    std::uint32_t playEffect(const std::string& file, bool) override {
        check(file);
        return nextId_++;
    }
    void stopEffect(std::uint32_t) override {}
    void stopAllEffects() override {}
    void pauseAllEffects() override {}
    void resumeAllEffects() override {}
    void setEffectsVolume(float volume) override { effectsVolume_ = volume; }
    float effectsVolume() const override { return effectsVolume_; }

  private:
    void check(const std::string& file) {
        if (!assets_.exists(file) && missing_.insert(file).second)
            log_.printf("sound not found: %s", file.c_str());
    }

    const engine::AssetFiles& assets_;
    engine::Log& log_;
    std::set<std::string> missing_;
    std::uint32_t nextId_ = 1;
    float effectsVolume_ = 1;
};

}  // namespace web
