/*
 * Makes sprites from image files, frame names or ready frames, and draws the current frame as one
 * quad. The factories that take an image end in setDisplayFrame, which records the resting frame
 * and hands on to showAnimationFrame, where the content size follows the frame.
 */
#include "engine/core/Sprite.h"

#include "engine/core/Engine.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint({0.5f, 0.5f});
}

RefPtr<Sprite> Sprite::create() {
    return makeRef<Sprite>();
}

RefPtr<Sprite> Sprite::create(Engine& engine, const std::string& file) {
    return createWithSpriteFrame(SpriteFrame::ofTexture(engine.textures().get(file), file));
}

RefPtr<Sprite> Sprite::createWithSpriteFrameName(Engine& engine, const std::string& name) {
    auto frame = engine.spriteFrames().get(name);
    if (!frame) {
        engine.log().printf("sprite frame not found: %s", name.c_str());
        frame = makeRef<SpriteFrame>(nullptr, Rect(), name);
    }
    return createWithSpriteFrame(frame);
}

RefPtr<Sprite> Sprite::createWithSpriteFrame(RefPtr<SpriteFrame> frame) {
    auto sprite = makeRef<Sprite>();
    sprite->setDisplayFrame(std::move(frame));
    return sprite;
}

void Sprite::setDisplayFrame(RefPtr<SpriteFrame> frame) {
    // Copied first, because the move below gives `frame` away.
    resting_ = frame;
    showAnimationFrame(std::move(frame));
}

void Sprite::showAnimationFrame(RefPtr<SpriteFrame> frame) {
    frame_ = std::move(frame);
    setContentSize(frame_ ? frame_->size() : Size());
}

Size Sprite::textureSize() const {
    const Texture* t = texture();
    return t ? t->pixelSize() : Size();
}

void Sprite::draw(Renderer& renderer, const AffineTransform& world) {
    const Texture* t = texture();
    // A texture implies a frame, so frame_ can be dereferenced below.
    if (!t || opacity() == 0) return;
    DrawQuad q;
    q.texture = t;
    q.source = frame_->rect();
    q.size = contentSize();
    q.transform = world;
    q.opacity = opacity();
    q.color = color_;
    q.flipX = flipX_;
    q.flipY = flipY_;
    renderer.drawQuad(q);
}

}  // namespace engine
