#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/services/Texture.h"

namespace engine {

// An image file by its asset name, with its bytes (shared: a loader may look at them on
// another thread while the texture cache keeps them for the load).
struct ImageFile {
    std::string name;
    std::shared_ptr<const std::string> bytes;
};

// Decodes an image file's bytes into a backend texture named `name`. Returns null when the
// bytes are not an image it can read.
class ImageLoader {
  public:
    virtual ~ImageLoader() = default;
    virtual RefPtr<Texture> load(const std::string& name, std::string_view bytes) = 0;
    // These files are about to be loaded, each with the bytes load() will get: a loader may
    // start on them now, side by side, as long as load() then returns what it would have
    // returned anyway. By default it waits for load().
    virtual void expect(const std::vector<ImageFile>& files) { (void)files; }
};

}  // namespace engine
