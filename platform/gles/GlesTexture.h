#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"
#include "engine/services/Texture.h"

namespace gles {

// A picture in GPU memory, on the GL context that is current when it is made (one context
// for the app's life): a GL texture of its own, or a part of a larger one (a page of a
// GlesAtlas), which it keeps while it lives. Made from pixels, it knows whether they are
// all opaque.
class GlesTexture : public engine::Texture {
  public:
    // Takes over `handle`, a texture of the current context.
    GlesTexture(std::string name, int width, int height, GLuint handle, bool opaque)
        : Texture(std::move(name), width, height, opaque), handle_(handle) {}
    // The part of `page` whose top left pixel is (left, top).
    GlesTexture(std::string name, int width, int height, engine::RefPtr<GlesTexture> page, int left,
                int top, bool opaque)
        : Texture(std::move(name), width, height, opaque),
          page_(std::move(page)),
          left_(left),
          top_(top) {}
    ~GlesTexture() override;
    GlesTexture(const GlesTexture&) = delete;
    GlesTexture& operator=(const GlesTexture&) = delete;

    // Straight (not premultiplied) RGBA rows, top row first, width * height * 4 bytes.
    // Null when GL cannot take it: no size or beyond GL_MAX_TEXTURE_SIZE (and, in debug builds,
    // when the upload reports an error).
    static engine::RefPtr<GlesTexture> fromRgba(std::string name, int width, int height,
                                                const std::uint8_t* rgba);
    // A texture of that size whose pixels are all 0 (transparent), for parts to be written
    // into; null when GL cannot make it.
    static engine::RefPtr<GlesTexture> blank(std::string name, int width, int height);
    // Whether every pixel of the RGBA rows has alpha 255.
    static bool allOpaque(const std::uint8_t* rgba, int width, int height);

    // The GL texture the picture lies in (itself or its page), and where in it.
    const GlesTexture& glTexture() const { return page_ ? *page_ : *this; }
    GLuint handle() const { return glTexture().handle_; }
    int left() const { return left_; }
    int top() const { return top_; }

  private:
    // A texture of its own from the rows (or zeros without them).
    static engine::RefPtr<GlesTexture> make(std::string name, int width, int height,
                                            const std::uint8_t* rgba, bool opaque);

    GLuint handle_ = 0;
    engine::RefPtr<GlesTexture> page_;
    int left_ = 0, top_ = 0;
};

}  // namespace gles
