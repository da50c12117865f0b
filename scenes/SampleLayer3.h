#pragma once

#include "scenes/SceneLayer.h"
#include "scenes/TapSound.h"

namespace primer {

// Scene 3: seven leaves fall from beyond the top right to the bottom edge, swinging like
// pendulums; each fallen leaf is replaced by a fresh one with the same tag and image. Two
// pictures play a frame animation when tapped, one of them with "daoshui.ogg".
class SampleLayer3 : public SceneLayer {
  public:
    enum Tag { kJiu = 1, kChicken = 2, kFirstLeaf = 100, kLastLeaf = 106 };

    static engine::RefPtr<SampleLayer3> create(engine::Engine& engine) {
        return createInitialised<SampleLayer3>(engine);
    }
    explicit SampleLayer3(engine::Engine& engine);
    [[nodiscard]] bool init() override;

    // One fall of the leaf to the bottom edge, swinging all the while; resetYeziPos follows.
    void playYeziAnim(engine::Node* leaf);
    // Replaces a fallen leaf by a new one at the top right and starts its fall.
    void resetYeziPos(engine::Node* leaf);
    void addJiuFrameAction();
    void addChickenFrameAction();

    std::uint32_t effectId() const { return effectId_.effectId(); }

    // Each leaf's fall time, half swing time and swing angle, by tag from kFirstLeaf.
    struct LeafTiming {
        float fall, halfSwing, angle;
    };
    static constexpr LeafTiming kLeafTimings[] = {{26, 1.5f, 80}, {20, 1, 80},    {15, 2, 120},
                                                  {18, 0.8f, 95}, {22, 0.9f, 70}, {10, 2.5f, 90},
                                                  {14, 1.2f, 100}};
    static constexpr float kFirstRotation = 30;
    static constexpr float kReplacementRotation = 40;

  private:
    // A leaf with the leaf placement: start rotation, pendulum anchor, a fresh random height.
    engine::RefPtr<engine::Sprite> makeLeaf(int tag, float rotation);

    TapSound effectId_;
};

}  // namespace primer
