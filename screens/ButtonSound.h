#pragma once

#include <string>

#include "engine/Audio.h"

namespace primer {

// A button's or picture's clip: played once at full effects volume, since a screen may
// have left the volume lower.
inline void playButtonSound(engine::Audio& audio, const std::string& file) {
    audio.playEffect(file);
    audio.setEffectsVolume(1.0f);
}

}  // namespace primer
