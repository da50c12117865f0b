#pragma once

#include <cstdint>
#include <string>

#include "engine/services/Audio.h"

namespace primer {

// The tap-sound rule of the scene layers: a scene plays at most one tap sound at a time, a
// new tap cutting off the previous one. A scene that plays tap sounds holds one of these
// as its `effectId` field.
class TapSound {
  public:
    // Stops the effect of the previous tap (id 0 before the first, which stops nothing),
    // plays `file` once, keeps the id it gets and sets the effects volume to 1.0.
    void play(engine::Audio& audio, const std::string& file);
    // Id of the last tap sound started, 0 until the first.
    std::uint32_t effectId() const { return effectId_; }

  private:
    std::uint32_t effectId_ = 0;
};

}  // namespace primer
