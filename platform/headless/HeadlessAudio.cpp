#include "platform/headless/HeadlessAudio.h"

#include "engine/Format.h"

namespace headless {

void HeadlessAudio::check(const std::string& file) {
    if (assets_.exists(file) || !missingLogged_.insert(file).second) return;
    log_.printf("sound not found: %s", file.c_str());
}

void HeadlessAudio::preloadMusic(const std::string& file) {
    check(file);
    trace_.event("music", "preload " + file);
}

void HeadlessAudio::playMusic(const std::string& file, bool loop) {
    check(file);
    music_ = file;
    musicState_ = State::Playing;
    trace_.event("music", "play " + file + (loop ? " loop" : ""));
}

void HeadlessAudio::stopMusic() {
    musicState_ = State::Stopped;
    trace_.event("music", "stop");
}

void HeadlessAudio::pauseMusic() {
    if (musicState_ == State::Playing) musicState_ = State::Paused;
    trace_.event("music", "pause");
}

void HeadlessAudio::resumeMusic() {
    if (musicState_ == State::Paused) musicState_ = State::Playing;
    trace_.event("music", "resume");
}

void HeadlessAudio::setMusicVolume(float volume) {
    musicVolume_ = volume;
    trace_.event("music", "volume " + engine::formatNumber(volume));
}

void HeadlessAudio::preloadEffect(const std::string& file) {
    check(file);
    preloaded_.insert(file);
    trace_.event("effect", "preload " + file);
}

std::uint32_t HeadlessAudio::playEffect(const std::string& file, bool loop) {
    check(file);
    std::uint32_t id = nextId_++;
    effects_[id] = file;
    trace_.event("effect", "play " + file + " id=" + std::to_string(id) + (loop ? " loop" : ""));
    return id;
}

void HeadlessAudio::stopEffect(std::uint32_t id) {
    effects_.erase(id);
    trace_.event("effect", "stop id=" + std::to_string(id));
}

void HeadlessAudio::stopAllEffects() {
    effects_.clear();
    trace_.event("effect", "stopall");
}

void HeadlessAudio::pauseAllEffects() {
    effectsPaused_ = true;
    trace_.event("effect", "pauseall");
}

void HeadlessAudio::resumeAllEffects() {
    effectsPaused_ = false;
    trace_.event("effect", "resumeall");
}

void HeadlessAudio::setEffectsVolume(float volume) {
    effectsVolume_ = volume;
    trace_.event("effect", "volume " + engine::formatNumber(volume));
}

}  // namespace headless
