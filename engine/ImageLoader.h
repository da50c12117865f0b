#pragma once

#include <string>
#include <string_view>

#include "engine/RefPtr.h"
#include "engine/Texture.h"

namespace engine {

// Decodes an image file's bytes into a backend texture named `name`. Returns null when the
// bytes are not an image it can read.
class ImageLoader {
  public:
    virtual ~ImageLoader() = default;
    virtual RefPtr<Texture> load(const std::string& name, std::string_view bytes) = 0;
};

}  // namespace engine
