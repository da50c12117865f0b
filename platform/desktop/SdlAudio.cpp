/*
 * Opens SDL_mixer on a sound device, or starts SDL's dummy driver where that fails, and plays
 * cached music and effects. The constructor settles open_; calls that reach the mixer check it or
 * look an id up in owner_, which ties effect ids to channels. Files go through loadOnce, which
 * reads them with findSound and keeps the result, a null one included, in chunks_ or musics_. Once
 * addHeadroom has hooked in the limiter, it runs on the mixed output in SDL's audio thread, so the
 * destructor unhooks it before freeing anything.
 */
#include "platform/desktop/SdlAudio.h"

#include <SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/desktop/DeviceSigns.h"

#include "engine/services/AssetLimits.h"

namespace desktop {

namespace {

// Only the starting number: playEffect doubles it when every channel is busy.
constexpr int kChannels = 16;

// The mixer adds every sound at this share of its volume; the limiter makes up the rest.
constexpr float kHeadroom = 0.5f;

// The sound libraries below SDL (ALSA, JACK) print their own complaints about a missing
// device on standard error; the app says it once, in its own words, instead.
class QuietStderr {
  public:
    // Flushed first, so text already buffered still reaches the real standard error. If the
    // descriptor cannot be duplicated, nothing is redirected, as there would be no way back.
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        int null = open("/dev/null", O_WRONLY);
        if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
        if (null >= 0) close(null);
    }
    // Flushed while still redirected, so what was buffered meanwhile goes to /dev/null too.
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ < 0) return;
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

}  // namespace

int SdlAudio::mixerVolume(float volume) const {
    return int(std::lround(std::clamp(volume, 0.0f, 1.0f) * share_ * MIX_MAX_VOLUME));
}

SdlAudio::SdlAudio(const engine::AssetFiles& assets, engine::Log& log, const std::string& driver)
    : assets_(assets), log_(log) {
    bool fellBack = false;
    {
        QuietStderr quiet;
        // Where no sound output can be there, SDL's real drivers are not tried one by one
        // (a tenth of a second in vain); a driver named in SDL_AUDIODRIVER still is.
        bool none = driver.empty() && !std::getenv("SDL_AUDIODRIVER") &&
                    DeviceSigns::ofThisMachine().noSoundOutput();
        if (!driver.empty())
            open_ = openDevice(driver.c_str(), SDL_HINT_OVERRIDE);
        else if (!none)
            open_ = openDevice(nullptr, SDL_HINT_DEFAULT);
        if (!open_) {
            fellBack = true;
            silent_ = standIn();
        }
    }
    if (!open_ && !silent_) {
        log_.warn(std::string("sound is off: ") + Mix_GetError());
        return;
    }
    withoutDevice_ = fellBack;
    if (fellBack) log_.warn("no sound device found; playing without sound");
    if (!open_) return;
    // SDL_mixer marks a paused channel with the tick count, so a pause in SDL's first
    // millisecond would not count as one.
    while (SDL_GetTicks() == 0) SDL_Delay(1);
    Mix_Init(MIX_INIT_OGG);
    owner_.assign(std::size_t(Mix_AllocateChannels(kChannels)), 0);
    addHeadroom();
}

void SdlAudio::addHeadroom() {
    int rate = 0, channels = 0;
    Uint16 format = 0;
    // The limiter reads 16-bit samples; any other output is mixed as SDL_mixer does.
    if (!Mix_QuerySpec(&rate, &format, &channels) || format != AUDIO_S16SYS) return;
    // Made before the hook is set, since the audio thread may call it at once. Its gain of 1 / 0.5
    // = 2 undoes the halved volumes.
    limiter_ = std::make_unique<Limiter>(rate, channels, 1.0f / kHeadroom);
    share_ = kHeadroom;
    Mix_SetPostMix(
        [](void* self, Uint8* stream, int bytes) {
            // The length comes in bytes and the limiter takes 16-bit samples: 4096 bytes are 2048
            // samples, both channels counted.
            static_cast<SdlAudio*>(self)->limiter_->process(reinterpret_cast<std::int16_t*>(stream),
                                                            std::size_t(bytes) / 2);
        },
        this);
    // The mixer still has the volumes of a full share, so both are set again now that share_ has
    // changed.
    Mix_Volume(-1, mixerVolume(effectsVolume_));
    Mix_VolumeMusic(mixerVolume(musicVolume_));
}

bool SdlAudio::openDevice(const char* driver, int priority) {
    if (driver) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver, SDL_HintPriority(priority));
        hinted_ = true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
    // Balances the SDL_InitSubSystem above, so that standIn can start SDL's sound afresh on
    // another driver.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
}

bool SdlAudio::standIn() {
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
    hinted_ = true;
    return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
}

SdlAudio::~SdlAudio() {
    if (hinted_) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (silent_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (!open_) return;
    // Unhooked first: SDL_mixer takes the audio lock for this, so the limiter is no longer running
    // once it returns. The chunks and music are then halted before being freed, and freed before
    // the mixer closes.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    for (auto& [file, c] : chunks_)
        if (c) Mix_FreeChunk(c);
    for (auto& [file, m] : musics_)
        if (m) Mix_FreeMusic(m);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::string SdlAudio::driver() const {
    const char* name = open_ || silent_ ? SDL_GetCurrentAudioDriver() : nullptr;
    return name ? name : "";
}

std::optional<std::string> SdlAudio::findSound(const std::string& file) {
    std::optional<std::uint64_t> tooLarge;
    auto bytes = assets_.readWithin(file, engine::AssetLimits::kSoundBytes, &tooLarge);
    // failed_ is shared by music and effects, so a file asked for as both is still named once.
    if (!bytes && failed_.insert(file).second) {
        if (tooLarge)
            log_.write(engine::AssetLimits::soundTooLarge(file, *tooLarge));
        else
            log_.printf("sound not found: %s", file.c_str());
    }
    return bytes;
}

namespace {

// The reader points into `bytes` without copying, so they must outlive it. SDL takes the size as
// an int, hence null for anything larger.
SDL_RWops* readerOf(const std::string& bytes) {
    return bytes.size() > std::size_t(INT_MAX)
               ? nullptr
               : SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
}

}  // namespace

template <typename T, typename Load>
T* SdlAudio::loadOnce(std::map<std::string, T*>& cache, const std::string& file, Load load) {
    // A null entry counts as found: an earlier failure is returned without another read.
    if (auto it = cache.find(file); it != cache.end()) return it->second;
    T* sound = nullptr;
    if (auto bytes = findSound(file)) {
        sound = load(std::move(*bytes));
        if (!sound && failed_.insert(file).second)
            log_.printf("sound unreadable: %s (%s)", file.c_str(), Mix_GetError());
    }
    cache[file] = sound;  // a failure is remembered, so the file is not read again each time
    return sound;
}

Mix_Chunk* SdlAudio::chunk(const std::string& file) {
    return loadOnce(chunks_, file, [](std::string bytes) {
        // Closed here: SDL_mixer may leave the reader open when it cannot decode it.
        SDL_RWops* rw = readerOf(bytes);
        Mix_Chunk* c = rw ? Mix_LoadWAV_RW(rw, 0) : nullptr;
        if (rw) SDL_RWclose(rw);
        return c;
    });
}

Mix_Music* SdlAudio::music(const std::string& file) {
    return loadOnce(musics_, file, [&](std::string bytes) -> Mix_Music* {
        // Kept first, so the reader points at the bytes that stay.
        const std::string& kept = musicBytes_[file] = std::move(bytes);
        SDL_RWops* rw = readerOf(kept);
        Mix_Music* m = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!m) musicBytes_.erase(file);
        return m;
    });
}

void SdlAudio::preloadMusic(const std::string& file) {
    if (open_) music(file);
}

void SdlAudio::playMusic(const std::string& file, bool loop) {
    if (!open_) return;
    // The count here is of plays, so 1 plays once; Mix_PlayChannel below counts repeats, so there
    // 0 does. In both, -1 loops without end.
    if (Mix_Music* m = music(file)) Mix_PlayMusic(m, loop ? -1 : 1);
}

void SdlAudio::stopMusic() {
    if (open_) Mix_HaltMusic();
}

void SdlAudio::pauseMusic() {
    if (open_) Mix_PauseMusic();
}

void SdlAudio::resumeMusic() {
    if (open_) Mix_ResumeMusic();
}

void SdlAudio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void SdlAudio::preloadEffect(const std::string& file) {
    if (open_) chunk(file);
}

std::uint32_t SdlAudio::playEffect(const std::string& file, bool loop) {
    // Taken before anything can fail, so a sound that cannot play uses up an id as well.
    std::uint32_t id = nextId_++;
    Mix_Chunk* c = open_ ? chunk(file) : nullptr;
    if (!c) return id;
    int channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: make room rather than drop the sound.
        owner_.resize(std::size_t(Mix_AllocateChannels(int(owner_.size()) * 2)), 0);
        // New channels start at the mixer's full volume, so the effects volume is set on all of
        // them again.
        Mix_Volume(-1, mixerVolume(effectsVolume_));
        channel = Mix_PlayChannel(-1, c, loop ? -1 : 0);
    }
    if (channel < 0 || std::size_t(channel) >= owner_.size()) return id;
    // Overwrites the id of the sound that had finished on this channel, which from then on finds
    // no channel.
    owner_[std::size_t(channel)] = id;
    return id;
}

int SdlAudio::channelOf(std::uint32_t id) const {
    // 0 marks an unowned channel, so searching for it would match one of those.
    if (id == 0) return -1;
    auto it = std::find(owner_.begin(), owner_.end(), id);
    return it == owner_.end() ? -1 : int(it - owner_.begin());
}

void SdlAudio::stopEffect(std::uint32_t id) {
    int channel = channelOf(id);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    owner_[std::size_t(channel)] = 0;
}

void SdlAudio::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(owner_.begin(), owner_.end(), 0);
}

void SdlAudio::pauseAllEffects() {
    if (open_) Mix_Pause(-1);
}

void SdlAudio::resumeAllEffects() {
    if (open_) Mix_Resume(-1);
}

void SdlAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (open_) Mix_Volume(-1, mixerVolume(effectsVolume_));
}

bool SdlAudio::isMusicPlaying() const {
    // SDL_mixer counts paused music as playing, so the pause is asked for separately.
    return open_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

bool SdlAudio::isMusicPaused() const {
    return open_ && Mix_PlayingMusic() && Mix_PausedMusic();
}

// A sound that ended by itself keeps its entry in owner_ until the channel is reused, so the mixer
// is asked too.
bool SdlAudio::isEffectPlaying(std::uint32_t id) const {
    int channel = channelOf(id);
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

bool SdlAudio::isEffectPaused(std::uint32_t id) const {
    int channel = channelOf(id);
    return channel >= 0 && Mix_Playing(channel) && Mix_Paused(channel);
}

}  // namespace desktop
