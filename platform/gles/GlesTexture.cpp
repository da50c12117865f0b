#include "platform/gles/GlesTexture.h"

#include <cstddef>

#include "engine/base/RefPtr.h"

namespace gles {

GlesTexture::~GlesTexture() {
    if (handle_) glDeleteTextures(1, &handle_);
}

bool GlesTexture::allOpaque(const std::uint8_t* rgba, int width, int height) {
    std::size_t bytes = std::size_t(width) * std::size_t(height) * 4;
    for (std::size_t i = 3; i < bytes; i += 4)
        if (rgba[i] != 255) return false;
    return true;
}

engine::RefPtr<GlesTexture> GlesTexture::fromRgba(std::string name, int width, int height,
                                                  const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return nullptr;
    return make(std::move(name), width, height, rgba, allOpaque(rgba, width, height));
}

engine::RefPtr<GlesTexture> GlesTexture::blank(std::string name, int width, int height) {
    // GL fills a texture made without pixels with zeros (WebGL always does).
    return make(std::move(name), width, height, nullptr, false);
}

engine::RefPtr<GlesTexture> GlesTexture::make(std::string name, int width, int height,
                                              const std::uint8_t* rgba, bool opaque) {
    if (width <= 0 || height <= 0) return nullptr;
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (width > maxSide || height > maxSide) return nullptr;
    GLuint handle = 0;
    glGenTextures(1, &handle);
    if (!handle) return nullptr;
    glBindTexture(GL_TEXTURE_2D, handle);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Smooth scaling and no wrap: any size is allowed then, also without mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
#ifndef NDEBUG
    // glGetError waits for the GPU (in a browser, a round trip to its GPU process: some
    // 20-30 ms over a screen's pictures), so only debug builds ask. The size was checked
    // above; what is left is running out of memory, which a release build leaves to the
    // context's own loss handling.
    if (glGetError() != GL_NO_ERROR) {
        glDeleteTextures(1, &handle);
        return nullptr;
    }
#endif
    return engine::makeRef<GlesTexture>(std::move(name), width, height, handle, opaque);
}

}  // namespace gles
