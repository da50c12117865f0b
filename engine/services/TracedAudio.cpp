/*
 * Forwards each sound request to inner_, then describes it in the trace. No state is kept and no
 * request is filtered, so repeated ones are traced again. Apart from playEffect's id, no result is
 * looked at: a line tells what was asked for, not that it was heard.
 */
#include "engine/services/TracedAudio.h"

#include "engine/base/Format.h"

namespace engine {

void TracedAudio::preloadMusic(const std::string& file) {
    inner_.preloadMusic(file);
    trace_.event("music", "preload " + file);
}

void TracedAudio::playMusic(const std::string& file, bool loop) {
    inner_.playMusic(file, loop);
    trace_.event("music", "play " + file + (loop ? " loop" : ""));
}

void TracedAudio::stopMusic() {
    inner_.stopMusic();
    trace_.event("music", "stop");
}

void TracedAudio::pauseMusic() {
    inner_.pauseMusic();
    trace_.event("music", "pause");
}

void TracedAudio::resumeMusic() {
    inner_.resumeMusic();
    trace_.event("music", "resume");
}

void TracedAudio::setMusicVolume(float volume) {
    inner_.setMusicVolume(volume);
    trace_.event("music", "volume " + formatNumber(volume));
}

void TracedAudio::preloadEffect(const std::string& file) {
    inner_.preloadEffect(file);
    trace_.event("effect", "preload " + file);
}

std::uint32_t TracedAudio::playEffect(const std::string& file, bool loop) {
    std::uint32_t id = inner_.playEffect(file, loop);
    // The id exists only once the inner call returns. For tap.wav with id 7 and loop true, the
    // details read "play tap.wav id=7 loop".
    trace_.event("effect", "play " + file + " id=" + std::to_string(id) + (loop ? " loop" : ""));
    return id;
}

void TracedAudio::stopEffect(std::uint32_t id) {
    inner_.stopEffect(id);
    trace_.event("effect", "stop id=" + std::to_string(id));
}

void TracedAudio::stopAllEffects() {
    inner_.stopAllEffects();
    // No stop line per id is written, so a reader of the trace has to end every open id here.
    trace_.event("effect", "stopall");
}

void TracedAudio::pauseAllEffects() {
    inner_.pauseAllEffects();
    trace_.event("effect", "pauseall");
}

void TracedAudio::resumeAllEffects() {
    inner_.resumeAllEffects();
    trace_.event("effect", "resumeall");
}

void TracedAudio::setEffectsVolume(float volume) {
    inner_.setEffectsVolume(volume);
    trace_.event("effect", "volume " + formatNumber(volume));
}

}  // namespace engine
