#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace engine {

// A decoded image. Its pixel size is always known, also where nothing is drawn (headless).
// Backends derive from it to hold their own pixel storage.
//
// Opaque: every pixel's alpha is 255, as found when the image was loaded. A renderer may
// then copy it without blending (at full opacity), and a quad of it that covers the whole
// surface makes clearing the surface first unnecessary. Not opaque is always safe.
class Texture : public Ref {
  public:
    Texture(std::string name, int width, int height, bool opaque = false)
        : name_(std::move(name)), width_(width), height_(height), opaque_(opaque) {}
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size pixelSize() const { return {float(width_), float(height_)}; }
    bool isOpaque() const { return opaque_; }

  private:
    std::string name_;
    int width_, height_;
    bool opaque_;
};

}  // namespace engine
