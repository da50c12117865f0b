#pragma once

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/services/AssetFiles.h"
#include "engine/services/Audio.h"
#include "platform/desktop/Limiter.h"

namespace desktop {

// Music and effects through SDL_mixer. Effect ids count up from 1 and each names the
// channel it was given, until that channel plays something else; so stopping an old id
// never cuts off a newer sound. Without a sound device it opens none and warns once, keeping
// the sound libraries' own complaints off the terminal: every call still behaves (ids count
// up) and nothing plays. SDL's sound is then started on its dummy driver, which the voice
// recorder shares, but no device is opened on it: its mixing thread sleeps a buffer's time
// at a go, and closing the device at exit would wait for that. Music and effects are mixed with
// headroom and a limiter (see Limiter), so loud effects over loud music do not clip; the volumes
// set are the volumes heard. A sound file that is missing or unreadable plays nothing, still gets
// its id, and is named in the log once.
class SdlAudio : public engine::Audio {
  public:
    // `driver`: an SDL audio driver to ask for first; empty for SDL's own choice.
    SdlAudio(const engine::AssetFiles& assets, engine::Log& log, const std::string& driver = {});
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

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

    // Whether a sound device is open (false for the silent stand-in too).
    bool isOpen() const { return open_; }
    // No sound device was found, so nothing is heard. (A driver asked for by name, the dummy
    // one included, is not a device found missing.)
    bool withoutDevice() const { return withoutDevice_; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...), empty if none.
    std::string driver() const;
    bool isMusicPlaying() const;
    bool isMusicPaused() const;
    bool isEffectPlaying(std::uint32_t id) const;
    bool isEffectPaused(std::uint32_t id) const;

  private:
    bool openDevice(const char* driver, int priority);
    // SDL's sound on the dummy driver, no device open; false if not even that.
    bool standIn();
    void addHeadroom();
    int mixerVolume(float volume) const;
    template <typename T, typename Load>
    T* loadOnce(std::map<std::string, T*>& cache, const std::string& file, Load load);
    Mix_Chunk* chunk(const std::string& file);
    Mix_Music* music(const std::string& file);
    // The file's bytes, or nothing (named in the log once).
    std::optional<std::string> findSound(const std::string& file);
    int channelOf(std::uint32_t id) const;

    const engine::AssetFiles& assets_;
    engine::Log& log_;
    bool open_ = false;    // a device is open, the mixer on it
    bool silent_ = false;  // no device: SDL's sound started on the dummy driver alone
    bool withoutDevice_ = false;
    bool hinted_ = false;  // the driver hint is ours to reset
    std::map<std::string, Mix_Chunk*> chunks_;
    // SDL_mixer streams music from its bytes while it plays, so they stay here until the
    // music is freed; effects are decoded whole when loaded.
    std::map<std::string, std::string> musicBytes_;
    std::map<std::string, Mix_Music*> musics_;
    std::set<std::string> failed_;      // files already named in the log
    std::vector<std::uint32_t> owner_;  // effect id per channel, 0 for none
    std::uint32_t nextId_ = 1;
    float effectsVolume_ = 1;
    float musicVolume_ = 1;
    float share_ = 1;  // of a volume the mixer is given; the limiter makes up the rest
    std::unique_ptr<Limiter> limiter_;  // runs on SDL's audio thread once set up
};

}  // namespace desktop
