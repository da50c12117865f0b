/*
 * Uploads surfaces as SDL textures tied to one renderer, and frees a texture's handle only while
 * that renderer still lives.
 */
#include "platform/desktop/SdlTexture.h"

namespace desktop {

SdlTexture::~SdlTexture() {
    if (!renderer_.expired()) SDL_DestroyTexture(texture_);
}

engine::RefPtr<SdlTexture> SdlTexture::fromSurface(const std::shared_ptr<SDL_Renderer>& renderer,
                                                   SDL_Surface* surface, std::string name,
                                                   bool opaque) {
    if (!renderer || !surface) return nullptr;
    // SDL copies the pixels into the texture, so the surface stays the caller's to free.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer.get(), surface);
    if (!texture) return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return engine::makeRef<SdlTexture>(std::move(name), surface->w, surface->h, texture, renderer,
                                       opaque);
}

}  // namespace desktop
