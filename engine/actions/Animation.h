#pragma once

#include <string>
#include <vector>

#include "engine/assets/SpriteFrame.h"

namespace engine {

class Engine;

// A flip-book: sprite frames shown one after another, each for the same delay. Played on
// a sprite by `Animate`.
class Animation : public Ref {
  public:
    static RefPtr<Animation> create(std::vector<RefPtr<SpriteFrame>> frames, float delayPerFrame,
                                    bool restoreOriginalFrame);
    // Each file becomes a whole-image frame named after it. A missing image gives an empty
    // frame (the texture cache logs it), so the timing stays as asked.
    static RefPtr<Animation> createFromFiles(Engine& engine, std::vector<std::string> files,
                                             float delayPerFrame, bool restoreOriginalFrame);

    Animation(std::vector<RefPtr<SpriteFrame>> frames, float delayPerFrame,
              bool restoreOriginalFrame);

    const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }
    float delayPerFrame() const { return delay_; }
    float duration() const { return delay_ * float(frames_.size()); }
    // Whether the sprite gets back the frame it showed before, once a run ends or stops.
    bool restoreOriginalFrame() const { return restore_; }
    void setRestoreOriginalFrame(bool restore) { restore_ = restore; }

  private:
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_;
    bool restore_;
};

}  // namespace engine
