#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/services/AssetFiles.h"
#include "engine/services/Audio.h"
#include "platform/web/SoundOutput.h"

namespace web {

// Music and effects in the browser: each sound file is read from the assets and decoded in
// the module once (Ogg Vorbis, whatever the browser itself can decode), then handed to the
// page's audio graph, which keeps it; the module keeps no samples. Effect ids count up from
// 1, as on the other backends, and a sound that is missing or unreadable still gets its id,
// plays nothing and is named in the log once. Volumes are clamped to 0..1.
class WebAudio : public engine::Audio {
  public:
    WebAudio(const engine::AssetFiles& assets, engine::Log& log, SoundOutput& output)
        : assets_(assets), log_(log), output_(output) {}

    // Preloading looks the file up at once (a missing or oversized one is logged then, as on
    // the other backends) and leaves its decoding to decodePending() or to its first play:
    // no one hears a sound before the first touch, and the first frame need not wait for
    // the screen's sounds (some 100 ms of decoding on the home screen).
    void preloadMusic(const std::string& file) override { preload(file); }
    void playMusic(const std::string& file, bool loop) override;
    void stopMusic() override { output_.stop(SoundOutput::kMusicVoice); }
    void pauseMusic() override { output_.pause(SoundOutput::kMusicVoice); }
    void resumeMusic() override { output_.resume(SoundOutput::kMusicVoice); }
    void setMusicVolume(float volume) override;

    void preloadEffect(const std::string& file) override { preload(file); }
    std::uint32_t playEffect(const std::string& file, bool loop) override;
    void stopEffect(std::uint32_t id) override;
    void stopAllEffects() override { output_.stopBus(SoundOutput::Bus::Effects); }
    void pauseAllEffects() override { output_.pauseBus(SoundOutput::Bus::Effects); }
    void resumeAllEffects() override { output_.resumeBus(SoundOutput::Bus::Effects); }
    void setEffectsVolume(float volume) override;
    float effectsVolume() const override { return effectsVolume_; }

    float musicVolume() const { return musicVolume_; }

    // Decodes the sound preloaded longest ago that is not decoded yet (the page calls this
    // once a frame, after drawing it); false when none was waiting.
    bool decodePending();

  private:
    // The page's buffer for the file, decoding it the first time; 0 for a file that is
    // missing or cannot be decoded (remembered, so it is not read again).
    SoundOutput::Buffer buffer(const std::string& file);
    void preload(const std::string& file);

    const engine::AssetFiles& assets_;
    engine::Log& log_;
    SoundOutput& output_;
    std::map<std::string, SoundOutput::Buffer> buffers_;
    std::deque<std::string> pending_;  // preloaded, in order, not decoded yet
    std::uint32_t nextId_ = 1;
    float musicVolume_ = 1, effectsVolume_ = 1;
};

}  // namespace web
