#include "platform/desktop/SdlImageLoader.h"

#include <SDL_image.h>

#include <climits>

#include "engine/PngCheck.h"

#include "platform/desktop/SdlTexture.h"

namespace desktop {

engine::RefPtr<engine::Texture> SdlImageLoader::load(const std::string& name,
                                                     std::string_view bytes) {
    if (bytes.size() > std::size_t(INT_MAX)) return nullptr;
    // A damaged PNG is refused here, as headless refuses it: the image library would read
    // some of them past their end without ever stopping.
    if (bytes.starts_with("\x89PNG") && !engine::isWholePng(bytes)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) return nullptr;  // the texture cache logs the file once
    engine::RefPtr<engine::Texture> texture = SdlTexture::fromSurface(renderer_, surface, name);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace desktop
