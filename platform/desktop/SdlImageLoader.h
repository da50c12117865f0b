#pragma once

#include <SDL.h>

#include <memory>

#include "engine/ImageLoader.h"

namespace desktop {

// Decodes image bytes with SDL_image straight into textures of one renderer.
class SdlImageLoader : public engine::ImageLoader {
  public:
    explicit SdlImageLoader(std::shared_ptr<SDL_Renderer> renderer)
        : renderer_(std::move(renderer)) {}
    engine::RefPtr<engine::Texture> load(const std::string& name, std::string_view bytes) override;

  private:
    std::shared_ptr<SDL_Renderer> renderer_;
};

}  // namespace desktop
