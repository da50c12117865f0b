/*
 * Copies small pictures into a shared page texture and hands back textures that refer to their
 * region of it. add() asks the shelf packer for room, opens a new page when there is none, and
 * uploads the picture framed by copies of its edge pixels. Pictures too large for a page, or
 * arriving when no page can be made, get a texture of their own.
 */
#include "platform/gles/GlesAtlas.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

namespace gles {

namespace {

int pageSide() {
    GLint most = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &most);
    return std::min(GlesAtlas::kPageSide, int(most));
}

}  // namespace

// The packer takes its width from side_, so side_ has to be initialised first.
GlesAtlas::GlesAtlas() : side_(pageSide()), shelves_(side_) {}

bool GlesAtlas::openPage() {
    // Replacing page_ gives up the atlas's hold on the old page, which then lasts as long as its
    // pictures hold it. On failure page_ is null, and the next add() tries again.
    page_ = GlesTexture::blank("atlas", side_, side_);
    shelves_.clear();
    if (page_) ++pagesMade_;
    return bool(page_);
}

engine::RefPtr<GlesTexture> GlesAtlas::add(std::string name, int width, int height,
                                           const std::uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) return nullptr;
    const int w = width + 2 * kBorder, h = height + 2 * kBorder;
    if (width > kMostSide || height > kMostSide || w > side_ || h > side_)
        return GlesTexture::fromRgba(std::move(name), width, height, rgba);
    // Only the atlas holds its page: the pictures in it are all gone.
    if (page_ && page_->refCount() == 1) shelves_.clear();
    std::optional<ShelfPacker::Place> at;
    if (page_) at = shelves_.place(w, h);
    if (!at) {
        if (!openPage()) return GlesTexture::fromRgba(std::move(name), width, height, rgba);
        at = shelves_.place(w, h);
    }

    // The picture with its edge rows and columns once more around it.
    std::vector<std::uint8_t> framed(std::size_t(w) * std::size_t(h) * 4);
    const std::size_t row = std::size_t(width) * 4, framedRow = std::size_t(w) * 4;
    for (int y = 0; y < h; ++y) {
        // Clamping repeats the outer rows: with a border of 1 and height 3, y = 0 to 4 reads rows
        // 0, 0, 1, 2, 2.
        const std::uint8_t* from = rgba + std::size_t(std::clamp(y - kBorder, 0, height - 1)) * row;
        std::uint8_t* to = framed.data() + std::size_t(y) * framedRow;
        std::memcpy(to + kBorder * 4, from, row);
        for (int b = 0; b < kBorder; ++b) {
            std::memcpy(to + b * 4, from, 4);
            std::memcpy(to + framedRow - std::size_t(b + 1) * 4, from + row - 4, 4);
        }
    }
    glBindTexture(GL_TEXTURE_2D, page_->handle());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, at->x, at->y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, framed.data());
    // The region starts past the border, so the picture's own coordinates leave the copied edge
    // out.
    return engine::makeRef<GlesTexture>(std::move(name), width, height, page_, at->x + kBorder,
                                        at->y + kBorder,
                                        GlesTexture::allOpaque(rgba, width, height));
}

}  // namespace gles
