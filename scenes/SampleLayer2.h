#pragma once

#include "scenes/SceneLayer.h"
#include "scenes/TapSound.h"

namespace primer {

// Scene 2: a sun springs up from below the picture and then flickers for ever, a cloud
// crosses the sky again and again, and one picture plays "taiyang.ogg" when tapped.
class SampleLayer2 : public SceneLayer {
  public:
    enum Tag { kSun = 1, kCloud = 2, kPicture = 3 };

    static engine::RefPtr<SampleLayer2> create(engine::Engine& engine) {
        return createInitialised<SampleLayer2>(engine);
    }
    explicit SampleLayer2(engine::Engine& engine);
    [[nodiscard]] bool init() override;

    // Once the sun has risen: its three images in turn, a 1 s cycle, for ever.
    void sunAction();
    // One crossing after the first: the cloud restarts off the left edge and drifts 15 s to
    // the far right, then the next crossing.
    void cloudAction();

    std::uint32_t effectId() const { return effectId_.effectId(); }

  private:
    TapSound effectId_;
};

}  // namespace primer
