#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/services/Texture.h"

namespace engine {

// A region of a texture, in pixels from the image's top left. A frame of a missing image
// has no texture and a zero size.
class SpriteFrame : public Ref {
  public:
    SpriteFrame(RefPtr<Texture> texture, Rect rect, std::string name)
        : texture_(std::move(texture)), rect_(rect), name_(std::move(name)) {}
    // The whole image.
    static RefPtr<SpriteFrame> ofTexture(RefPtr<Texture> texture, const std::string& name) {
        Rect r = texture ? Rect(0, 0, float(texture->width()), float(texture->height())) : Rect();
        return makeRef<SpriteFrame>(texture, r, name);
    }

    const RefPtr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Size size() const { return rect_.size; }
    const std::string& name() const { return name_; }

  private:
    RefPtr<Texture> texture_;
    Rect rect_;
    std::string name_;
};

}  // namespace engine
