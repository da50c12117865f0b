#pragma once

#include <SDL.h>

#include <memory>
#include <optional>

#include "engine/services/ImageLoader.h"
#include "engine/assets/PngCheck.h"
#include "engine/assets/PngCheckAhead.h"

namespace desktop {

// Decodes image bytes straight into textures of one renderer: the common PNG files from
// the pixels that the whole-file check inflates, the rest with SDL_image. Expected files
// are checked ahead, side by side; their textures are made on load, on the loader's thread.
class SdlImageLoader : public engine::ImageLoader {
  public:
    explicit SdlImageLoader(std::shared_ptr<SDL_Renderer> renderer)
        : renderer_(std::move(renderer)) {}
    engine::RefPtr<engine::Texture> load(const std::string& name, std::string_view bytes) override;
    void expect(const std::vector<engine::ImageFile>& files) override { ahead_.start(files); }

  private:
    engine::RefPtr<engine::Texture> fromPixels(const std::string& name, engine::PngInspection& png);
    // With SDL_image; `opaque` as the check found it, or worked out from the surface.
    engine::RefPtr<engine::Texture> decode(const std::string& name, std::string_view bytes,
                                           std::optional<bool> opaque);

    std::shared_ptr<SDL_Renderer> renderer_;
    engine::PngCheckAhead ahead_{true};
};

}  // namespace desktop
