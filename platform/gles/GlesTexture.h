#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/services/Texture.h"

namespace gles {

// A picture in GPU memory, on the GL context that is current when it is made (one context
// for the app's life). Made from pixels, it knows whether they are all opaque.
class GlesTexture : public engine::Texture {
  public:
    // Takes over `handle`, a texture of the current context.
    GlesTexture(std::string name, int width, int height, GLuint handle, bool opaque)
        : Texture(std::move(name), width, height, opaque), handle_(handle) {}
    ~GlesTexture() override;
    GlesTexture(const GlesTexture&) = delete;
    GlesTexture& operator=(const GlesTexture&) = delete;

    // Straight (not premultiplied) RGBA rows, top row first, width * height * 4 bytes.
    // Null when GL cannot take it: no size or beyond GL_MAX_TEXTURE_SIZE (and, in debug builds,
    // when the upload reports an error).
    static engine::RefPtr<GlesTexture> fromRgba(std::string name, int width, int height,
                                                const std::uint8_t* rgba);

    GLuint handle() const { return handle_; }

  private:
    GLuint handle_;
};

}  // namespace gles
