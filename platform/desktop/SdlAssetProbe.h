#pragma once

#include <SDL.h>

#include <memory>

#include "engine/services/AssetFiles.h"
#include "engine/assets/AssetProbe.h"
#include "platform/desktop/SdlImageLoader.h"
#include "platform/desktop/SdlTextRenderer.h"

namespace desktop {

// What the desktop backend can use, through its own loaders: images decoded by SDL_image
// onto a software renderer (no window needed), sounds opened by SDL_mixer on SDL's silent
// dummy device, fonts opened by SDL_ttf, text laid out by the window's text renderer.
// Nothing is shown or heard.
class SdlAssetProbe : public engine::AssetProbe {
  public:
    explicit SdlAssetProbe(const engine::AssetFiles& assets);
    ~SdlAssetProbe() override;
    SdlAssetProbe(const SdlAssetProbe&) = delete;
    SdlAssetProbe& operator=(const SdlAssetProbe&) = delete;

    Result image(const std::string& name) override;
    Result sound(const std::string& name, bool music) override;
    Result font(const std::string& name) override;
    bool textFits(const std::string& text, const engine::TextStyle& style) override;

  private:
    const engine::AssetFiles& assets_;
    SDL_Surface* target_ = nullptr;
    std::shared_ptr<SDL_Renderer> renderer_;
    std::unique_ptr<SdlImageLoader> images_;
    // Made at the first text: it finds its font as a label does, its log lines are not the
    // check's.
    struct QuietLog : engine::Log {
        void write(std::string_view) override {}
    } quiet_;
    std::unique_ptr<SdlTextRenderer> text_;
    bool audioOpen_ = false;
    bool ttfReady_ = false;
};

}  // namespace desktop
