#pragma once

#include "engine/services/ImageLoader.h"
#include "platform/gles/GlesAtlas.h"

namespace web {

// PNG and JPEG pictures decoded in WebAssembly by stb_image, into GL textures. The
// browser's own decoders answer only later (they are asynchronous), and a screen needs a
// picture's size the moment it asks for it. A damaged PNG is refused before decoding, as
// the other backends refuse it, so every backend shows the same pictures; the size bound
// is the engine's (checked on the header before this is called, and again by the decoder).
class StbImageLoader : public engine::ImageLoader {
  public:
    // Pictures go into `atlas`, which outlives the loader's use.
    explicit StbImageLoader(gles::GlesAtlas& atlas) : atlas_(atlas) {}

    engine::RefPtr<engine::Texture> load(const std::string& name, std::string_view bytes) override;

  private:
    gles::GlesAtlas& atlas_;
};

}  // namespace web
