#include "platform/desktop/SdlImageLoader.h"

#include <SDL_image.h>

#include "platform/desktop/SdlTexture.h"

namespace desktop {

engine::RefPtr<engine::Texture> SdlImageLoader::load(const std::string& name,
                                                     const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) return nullptr;  // the texture cache logs the file once
    engine::RefPtr<engine::Texture> texture = SdlTexture::fromSurface(renderer_, surface, name);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace desktop
