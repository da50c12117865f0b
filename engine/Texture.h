#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

// A decoded image. Its pixel size is always known, also where nothing is drawn (headless).
// Backends derive from it to hold their own pixel storage.
class Texture : public Ref {
  public:
    Texture(std::string name, int width, int height)
        : name_(std::move(name)), width_(width), height_(height) {}
    const std::string& name() const { return name_; }
    int width() const { return width_; }
    int height() const { return height_; }
    Size pixelSize() const { return {float(width_), float(height_)}; }

  private:
    std::string name_;
    int width_, height_;
};

}  // namespace engine
