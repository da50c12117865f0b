#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <set>
#include <tuple>

#include "engine/base/Log.h"
#include "engine/services/TextRenderer.h"
#include "platform/desktop/FontLocator.h"

namespace desktop {

// Renders labels with SDL_ttf: wrapped at the box's width, left-aligned, top first, and
// cut off below the box. With a box the texture is the box's size; without one it fits
// the text, one line per text line. A font that cannot be found gives no texture and one
// log line naming it.
//
// In a box only what the box can show is laid out: the text is cut after one row more than
// fit below each other (rows filled to the last character that fits, which no word-wrapped
// row exceeds), so a text of any length costs a boxful.
class SdlTextRenderer : public engine::TextRenderer {
  public:
    SdlTextRenderer(std::shared_ptr<SDL_Renderer> renderer, const engine::AssetFiles& assets,
                    engine::Log& log);
    ~SdlTextRenderer() override;
    SdlTextRenderer(const SdlTextRenderer&) = delete;
    SdlTextRenderer& operator=(const SdlTextRenderer&) = delete;

    engine::RefPtr<engine::Texture> render(const std::string& text,
                                           const engine::TextStyle& style) override;

    // The text drawn into a new ARGB surface, before it becomes a texture (null when no
    // font serves it).
    SDL_Surface* renderSurface(const std::string& text, const engine::TextStyle& style);

    // The first bytes of `text` that a render lays out: all of it without a box, else what
    // reaches into the box and one row more.
    std::size_t laidOut(const std::string& text, const engine::TextStyle& style);
    // Whether all of `text` lies inside the style's box once drawn (nothing below it is cut
    // off); always without a box, or when no font serves it.
    bool fitsBox(const std::string& text, const engine::TextStyle& style);

  private:
    TTF_Font* open(const FontFace& face, int pixelSize);
    // The font that serves the style (and `text`); null, logged once, when there is none.
    TTF_Font* fontFor(const std::string& text, const engine::TextStyle& style);
    // Bytes of `text` that `rows` rows `width` pixels wide hold at the most: each row filled
    // to the last character that fits, each text line starting a row.
    static std::size_t rowsEnd(TTF_Font* font, const std::string& text, int width, int rows);
    static std::size_t laidOut(TTF_Font* font, const std::string& text,
                               const engine::TextStyle& style);
    // A reader over an asset font's kept bytes; null when the asset cannot be read.
    SDL_RWops* fontReader(const std::string& asset);

    std::shared_ptr<SDL_Renderer> renderer_;
    engine::Log& log_;
    FontLocator fonts_;
    const engine::AssetFiles& assets_;
    // SDL_ttf reads a font from its bytes while it is open, so an asset font's bytes stay
    // here, once for all its sizes.
    std::map<std::string, std::string> fontBytes_;
    std::map<std::tuple<std::string, int, int, bool>, TTF_Font*> open_;
    std::set<std::string> failed_;
    bool ttfReady_ = false;
};

}  // namespace desktop
