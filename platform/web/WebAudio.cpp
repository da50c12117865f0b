#include "platform/web/WebAudio.h"

#include <algorithm>

#include "engine/services/AssetLimits.h"

namespace web {

SoundOutput::Buffer WebAudio::buffer(const std::string& file) {
    if (auto it = buffers_.find(file); it != buffers_.end()) return it->second;
    SoundOutput::Buffer handle = 0;
    std::optional<std::uint64_t> tooLarge;
    if (auto bytes = assets_.readWithin(file, engine::AssetLimits::kSoundBytes, &tooLarge)) {
        std::string error;
        if (auto sound = VorbisDecoder::decode(*bytes, error)) {
            // A page without sound says so once itself; 0 is remembered like a failure.
            handle = output_.upload(*sound);
        } else {
            log_.printf("sound unreadable: %s (%s)", file.c_str(), error.c_str());
        }
    } else if (tooLarge) {
        log_.write(engine::AssetLimits::soundTooLarge(file, *tooLarge));
    } else {
        log_.printf("sound not found: %s", file.c_str());
    }
    buffers_.emplace(file, handle);
    return handle;
}

void WebAudio::preload(const std::string& file) {
    if (buffers_.contains(file) ||
        std::find(pending_.begin(), pending_.end(), file) != pending_.end())
        return;
    std::optional<std::uint64_t> size = assets_.size(file);
    if (!size || *size > engine::AssetLimits::kSoundBytes) {
        buffer(file);  // says why, and remembers that it plays nothing
        return;
    }
    pending_.push_back(file);
}

bool WebAudio::decodePending() {
    while (!pending_.empty()) {
        std::string file = std::move(pending_.front());
        pending_.pop_front();
        if (buffers_.contains(file)) continue;  // played since it was preloaded
        buffer(file);
        return true;
    }
    return false;
}

void WebAudio::playMusic(const std::string& file, bool loop) {
    // As on the desktop, music that cannot be played leaves what plays alone.
    if (SoundOutput::Buffer b = buffer(file))
        output_.start(SoundOutput::kMusicVoice, b, loop, SoundOutput::Bus::Music);
}

void WebAudio::setMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    output_.setVolume(SoundOutput::Bus::Music, musicVolume_);
}

std::uint32_t WebAudio::playEffect(const std::string& file, bool loop) {
    std::uint32_t id = nextId_++;
    if (id == SoundOutput::kMusicVoice) id = nextId_++;  // after 2^32 effects
    if (SoundOutput::Buffer b = buffer(file)) output_.start(id, b, loop, SoundOutput::Bus::Effects);
    return id;
}

void WebAudio::stopEffect(std::uint32_t id) {
    // Id 0 is never an effect's: it must not stop the music.
    if (id != SoundOutput::kMusicVoice) output_.stop(id);
}

void WebAudio::setEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    output_.setVolume(SoundOutput::Bus::Effects, effectsVolume_);
}

}  // namespace web
