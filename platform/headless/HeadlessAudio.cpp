/*
 * Keeps account of sounds without playing them: the music's name and state, and for effects the
 * time at which they would end. No timer runs; forgetEnded drops finished effects when the list is
 * about to be used. A file's size decides whether it would be heard, and its Ogg length gives the
 * end time.
 */
#include "platform/headless/HeadlessAudio.h"

#include <limits>

#include "engine/services/AssetLimits.h"
#include "platform/headless/OggLength.h"

namespace headless {

bool HeadlessAudio::check(const std::string& file) {
    // As the desktop's sound loader: a file over the bound is not read, so it never plays.
    std::optional<std::uint64_t> size = assets_.size(file);
    if (size && *size <= engine::AssetLimits::kSoundBytes) return true;
    // insert reports whether the name is new, so a refused file is logged once, though its size is
    // asked again at every call.
    if (!missingLogged_.insert(file).second) return false;
    if (size)
        log_.write(engine::AssetLimits::soundTooLarge(file, *size));
    else
        log_.printf("sound not found: %s", file.c_str());
    return false;
}

std::optional<double> HeadlessAudio::length(const std::string& file) {
    auto it = lengths_.find(file);
    if (it != lengths_.end()) return it->second;
    std::optional<std::string> bytes =
        assets_.readWithin(file, engine::AssetLimits::kSoundBytes, nullptr);
    std::optional<double> seconds = bytes ? oggVorbisSeconds(*bytes) : std::nullopt;
    // An unknown length is stored too, so the file is not read again for it.
    lengths_.emplace(file, seconds);
    return seconds;
}

void HeadlessAudio::forgetEnded() const {
    double t = now();
    // Paused effects stay whatever their endsAt, which is out of date until they resume.
    std::erase_if(effects_,
                  [t](const auto& e) { return !e.second.paused && e.second.endsAt <= t; });
}

std::map<std::uint32_t, std::string> HeadlessAudio::activeEffects() const {
    forgetEnded();
    std::map<std::uint32_t, std::string> files;
    for (const auto& [id, e] : effects_) files.emplace(id, e.file);
    return files;
}

void HeadlessAudio::preloadMusic(const std::string& file) {
    check(file);
}

void HeadlessAudio::playMusic(const std::string& file, bool /*loop*/) {
    check(file);
    music_ = file;
    musicState_ = State::Playing;
}

void HeadlessAudio::stopMusic() {
    musicState_ = State::Stopped;
}

void HeadlessAudio::pauseMusic() {
    // Pausing only from Playing means that resumeMusic cannot start music that was stopped.
    if (musicState_ == State::Playing) musicState_ = State::Paused;
}

void HeadlessAudio::resumeMusic() {
    if (musicState_ == State::Paused) musicState_ = State::Playing;
}

void HeadlessAudio::setMusicVolume(float volume) {
    musicVolume_ = volume;
}

void HeadlessAudio::preloadEffect(const std::string& file) {
    check(file);
    preloaded_.insert(file);
}

std::uint32_t HeadlessAudio::playEffect(const std::string& file, bool loop) {
    forgetEnded();
    std::uint32_t id = nextId_++;
    double t = now();
    // Infinity stands for a looping effect and for one of unknown length; both stay active until
    // stopped.
    double endsAt = std::numeric_limits<double>::infinity();
    if (!check(file))
        endsAt = t;  // nothing to hear
    else if (!loop)
        if (auto seconds = length(file)) endsAt = t + *seconds;
    // A refused file or one of zero length is not stored, yet still uses up an id.
    if (endsAt > t) effects_[id] = {file, endsAt};
    return id;
}

void HeadlessAudio::stopEffect(std::uint32_t id) {
    effects_.erase(id);
}

void HeadlessAudio::stopAllEffects() {
    effects_.clear();
}

void HeadlessAudio::pauseAllEffects() {
    // Ended effects must go first: once paused, they would be kept with no time left.
    forgetEnded();
    double t = now();
    for (auto& [id, e] : effects_)
        if (!e.paused) e = {e.file, e.endsAt, true, e.endsAt - t};
    effectsPaused_ = true;
}

// An effect due at 10 and paused at 7 has 3 seconds left; resumed at 20, it ends at 23. Infinity
// stays infinity.
void HeadlessAudio::resumeAllEffects() {
    double t = now();
    for (auto& [id, e] : effects_)
        if (e.paused) e = {e.file, t + e.left, false, 0};
    effectsPaused_ = false;
}

void HeadlessAudio::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
}

}  // namespace headless
