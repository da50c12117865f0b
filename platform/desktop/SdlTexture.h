#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/services/Texture.h"

namespace desktop {

// A texture on one SDL renderer. SDL frees a renderer's textures with it, so a texture
// that outlives its renderer lets go of the handle instead of freeing it twice.
class SdlTexture : public engine::Texture {
  public:
    SdlTexture(std::string name, int width, int height, SDL_Texture* texture,
               std::weak_ptr<SDL_Renderer> renderer, bool opaque = false)
        : Texture(std::move(name), width, height, opaque),
          texture_(texture),
          renderer_(std::move(renderer)) {}
    ~SdlTexture() override;
    SdlTexture(const SdlTexture&) = delete;
    SdlTexture& operator=(const SdlTexture&) = delete;

    // Null once the renderer is gone.
    SDL_Texture* handle() const { return renderer_.expired() ? nullptr : texture_; }

    // A copy of the texture's pixels (its own format, rows packed) that a painter keeps
    // with it to draw it turned by itself; filled once, on first need (SdlPainter). Not
    // part of the picture's state: a cache, hence reachable from a const texture.
    struct KeptPixels {
        bool tried = false;  // read once; empty if the renderer could not give them
        std::vector<std::uint32_t> pixels;
    };
    KeptPixels& keptPixels() const { return kept_; }

    // Uploads the surface (any pixel format) with alpha blending and smooth scaling. Null,
    // with SDL's reason in SDL_GetError, when the renderer cannot take it. `opaque` says
    // that every pixel's alpha is full (see engine::Texture).
    static engine::RefPtr<SdlTexture> fromSurface(const std::shared_ptr<SDL_Renderer>& renderer,
                                                  SDL_Surface* surface, std::string name,
                                                  bool opaque = false);

  private:
    SDL_Texture* texture_;
    std::weak_ptr<SDL_Renderer> renderer_;
    mutable KeptPixels kept_;
};

}  // namespace desktop
