#pragma once

#include <string>

#include "engine/RefPtr.h"
#include "engine/Texture.h"

namespace engine {

// Decodes an image file into a backend texture. Returns null when the file cannot be read.
class ImageLoader {
  public:
    virtual ~ImageLoader() = default;
    virtual RefPtr<Texture> load(const std::string& name, const std::string& path) = 0;
};

}  // namespace engine
