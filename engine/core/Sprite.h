#pragma once

#include <string>

#include "engine/core/Node.h"
#include "engine/assets/SpriteFrame.h"

namespace engine {

class Engine;

// Shows a sprite frame: a whole image file or a named region. Its content size is the
// frame's pixel size (zero for a missing image). Anchor defaults to the centre.
class Sprite : public Node {
  public:
    static RefPtr<Sprite> create();
    static RefPtr<Sprite> create(Engine& engine, const std::string& file);
    static RefPtr<Sprite> createWithSpriteFrameName(Engine& engine, const std::string& name);
    static RefPtr<Sprite> createWithSpriteFrame(RefPtr<SpriteFrame> frame);

    Sprite();
    // Shows the frame and makes it the sprite's resting frame.
    void setDisplayFrame(RefPtr<SpriteFrame> frame);
    const RefPtr<SpriteFrame>& displayFrame() const { return frame_; }
    // Shows one frame of a frame animation; the resting frame stays as it was.
    void showAnimationFrame(RefPtr<SpriteFrame> frame);
    // The frame last set with setDisplayFrame, never one shown by an animation: what a frame
    // animation gives back, so that one started while another plays does not keep and give
    // back a frame of the other.
    const RefPtr<SpriteFrame>& restingFrame() const { return resting_; }
    const Texture* texture() const { return frame_ ? frame_->texture().get() : nullptr; }
    // Size of the whole texture the frame comes from (zero without one).
    Size textureSize() const;

    bool isFlipX() const { return flipX_; }
    bool isFlipY() const { return flipY_; }
    void setFlipX(bool f) { flipX_ = f; }
    void setFlipY(bool f) { flipY_ = f; }
    Color3B color() const { return color_; }
    void setColor(Color3B c) { color_ = c; }

    void draw(Renderer& renderer, const AffineTransform& world) override;
    std::string describe() const override { return frame_ ? frame_->name() : std::string(); }

  private:
    RefPtr<SpriteFrame> frame_, resting_;
    bool flipX_ = false, flipY_ = false;
    Color3B color_;
};

}  // namespace engine
