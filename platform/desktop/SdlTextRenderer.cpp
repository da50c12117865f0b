#include "platform/desktop/SdlTextRenderer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "platform/desktop/SdlTexture.h"

namespace desktop {

SdlTextRenderer::SdlTextRenderer(std::shared_ptr<SDL_Renderer> renderer,
                                 const engine::AssetFiles& assets, engine::Log& log)
    : renderer_(std::move(renderer)), log_(log), fonts_(assets), assets_(assets) {
    // SDL_ttf counts its users, so each renderer takes and gives back its own share.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) log_.printf("font engine failed: %s", TTF_GetError());
}

SdlTextRenderer::~SdlTextRenderer() {
    for (auto& [key, font] : open_)
        if (font) TTF_CloseFont(font);
    if (ttfReady_) TTF_Quit();
}

TTF_Font* SdlTextRenderer::open(const FontFace& face, int pixelSize) {
    auto key = std::make_tuple(face.file, face.index, pixelSize, face.inAssets);
    if (auto it = open_.find(key); it != open_.end()) return it->second;
    // SDL_ttf's default of 72 dots an inch makes a point one pixel.
    TTF_Font* font = nullptr;
    if (!face.inAssets) {
        font = TTF_OpenFontIndex(face.file.c_str(), pixelSize, face.index);
    } else if (SDL_RWops* rw = fontReader(face.file)) {
        font = TTF_OpenFontIndexRW(rw, 1, pixelSize, face.index);
    }
    if (font) TTF_SetFontWrappedAlign(font, TTF_WRAPPED_ALIGN_LEFT);
    open_[key] = font;  // a failure is remembered too
    return font;
}

SDL_RWops* SdlTextRenderer::fontReader(const std::string& asset) {
    auto it = fontBytes_.find(asset);
    if (it == fontBytes_.end()) {
        auto bytes = assets_.readFile(asset);
        if (!bytes || bytes->size() > std::size_t(INT_MAX)) return nullptr;
        it = fontBytes_.emplace(asset, std::move(*bytes)).first;
    }
    return SDL_RWFromConstMem(it->second.data(), int(it->second.size()));
}

SDL_Surface* SdlTextRenderer::renderSurface(const std::string& text,
                                            const engine::TextStyle& style) {
    int pixelSize = std::max(1, int(std::lround(style.fontSize)));
    auto face = fonts_.find(style.font, text);
    TTF_Font* font = face && ttfReady_ ? open(*face, pixelSize) : nullptr;
    if (!font) {
        if (!failed_.insert(style.font).second) return nullptr;
        if (face)
            log_.printf("font unreadable: %s (%s)", style.font.c_str(), face->file.c_str());
        else
            log_.printf("font not found: %s", style.font.c_str());
        return nullptr;
    }
    int boxW = int(std::ceil(style.box.width)), boxH = int(std::ceil(style.box.height));
    bool boxed = boxW > 0 && boxH > 0;
    SDL_Color color{style.color.r, style.color.g, style.color.b, 255};
    SDL_Surface* drawn = nullptr;
    if (!FontLocator::codePoints(text).empty())
        drawn = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), color, boxed ? boxW : 0);

    int w = boxed ? boxW : drawn ? drawn->w : 1;
    int h = boxed ? boxH : drawn ? drawn->h : TTF_FontLineSkip(font);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (out && drawn) {
        // Copied, not blended, so the glyphs keep their own coverage; what falls below the
        // box is left out.
        SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_NONE);
        SDL_Rect at{0, 0, drawn->w, drawn->h};
        SDL_BlitSurface(drawn, nullptr, out, &at);
    }
    if (drawn) SDL_FreeSurface(drawn);
    return out;
}

engine::RefPtr<engine::Texture> SdlTextRenderer::render(const std::string& text,
                                                        const engine::TextStyle& style) {
    SDL_Surface* surface = renderSurface(text, style);
    if (!surface) return nullptr;
    engine::RefPtr<engine::Texture> texture = SdlTexture::fromSurface(renderer_, surface, "text");
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace desktop
