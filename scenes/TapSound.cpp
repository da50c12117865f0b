/*
 * Stops the previous tap's effect, plays the new one and keeps its id.
 */
#include "scenes/TapSound.h"

namespace primer {

void TapSound::play(engine::Audio& audio, const std::string& file) {
    audio.stopEffect(effectId_);
    effectId_ = audio.playEffect(file, false);
    audio.setEffectsVolume(1.0f);
}

}  // namespace primer
