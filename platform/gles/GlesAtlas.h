#pragma once

#include <cstdint>
#include <string>

#include "engine/base/RefPtr.h"
#include "platform/gles/GlesTexture.h"
#include "platform/gles/ShelfPacker.h"

namespace gles {

// Pictures packed into shared GL textures (pages) as they are loaded, so that the quads of
// a screen name few textures and GlesPainter draws them in few calls. Each picture lies in
// its page with a one-pixel border of its own edge pixels, so smooth scaling at its edges
// samples what a texture of its own clamped to its edges would. Pictures larger than
// kMostSide on a side get a texture of their own. A page lives while a picture in it does;
// the page new pictures go into starts again from empty once all of its pictures are gone
// (the screen that loaded them has closed).
//
// Needs a current GL context from construction to destruction. Not re-entrant: on the GL
// thread only.
class GlesAtlas {
  public:
    static constexpr int kPageSide = 2048;  // pixels a side, or GL_MAX_TEXTURE_SIZE if smaller
    static constexpr int kMostSide = 1024;  // pixels; a larger picture is a texture of its own
    static constexpr int kBorder = 1;       // pixels of copied edge around each picture

    GlesAtlas();
    GlesAtlas(const GlesAtlas&) = delete;
    GlesAtlas& operator=(const GlesAtlas&) = delete;

    // Straight RGBA rows, top row first, as GlesTexture::fromRgba takes them; null when GL
    // cannot take the picture.
    engine::RefPtr<GlesTexture> add(std::string name, int width, int height,
                                    const std::uint8_t* rgba);
    // How many pages were made so far.
    int pagesMade() const { return pagesMade_; }

  private:
    bool openPage();

    int side_;
    ShelfPacker shelves_;
    engine::RefPtr<GlesTexture> page_;  // where new pictures go
    int pagesMade_ = 0;
};

}  // namespace gles
