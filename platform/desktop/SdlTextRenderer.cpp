#include "platform/desktop/SdlTextRenderer.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/services/AssetLimits.h"
#include "platform/desktop/SdlTexture.h"

namespace desktop {

namespace {

// A row is measured in pieces of at most this many bytes, so no long line is copied whole.
constexpr std::size_t kPieceBytes = 4096;

bool continuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Bytes of the UTF-8 sequence at text[i]; a broken one counts as its first byte alone.
std::size_t sequenceAt(const std::string& text, std::size_t i) {
    return std::max<std::size_t>(FontLocator::sequenceAt(text, i), 1);
}

// Rows that reach into a box `height` pixels high, the last one perhaps only in part.
int rowsIn(TTF_Font* font, int height) {
    int skip = std::max(1, TTF_FontLineSkip(font));
    return (height + skip - 1) / skip;
}

// Bytes taken by the first `count` characters of `text`.
std::size_t bytesOf(const std::string& text, int count) {
    std::size_t at = 0;
    for (int n = 0; n < count && at < text.size(); ++n) at += sequenceAt(text, at);
    return at;
}

}  // namespace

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
        // A font too large is one that cannot be opened: "font unreadable" says so.
        auto bytes = assets_.readWithin(asset, engine::AssetLimits::kFontBytes, nullptr);
        if (!bytes || bytes->size() > std::size_t(INT_MAX)) return nullptr;
        it = fontBytes_.emplace(asset, std::move(*bytes)).first;
    }
    return SDL_RWFromConstMem(it->second.data(), int(it->second.size()));
}

TTF_Font* SdlTextRenderer::fontFor(const std::string& text, const engine::TextStyle& style) {
    int pixelSize = std::max(1, int(std::lround(style.fontSize)));
    auto face = fonts_.find(style.font, text);
    TTF_Font* font = face && ttfReady_ ? open(*face, pixelSize) : nullptr;
    if (!font && failed_.insert(style.font).second) {
        if (face)
            log_.printf("font unreadable: %s (%s)", style.font.c_str(), face->file.c_str());
        else
            log_.printf("font not found: %s", style.font.c_str());
    }
    return font;
}

std::size_t SdlTextRenderer::rowsEnd(TTF_Font* font, const std::string& text, int width, int rows) {
    std::size_t at = 0;
    std::string piece;
    while (at < text.size() && rows > 0) {
        const std::size_t lineEnd = std::min(text.find('\n', at), text.size());
        do {  // one row; an empty text line takes one too
            int room = width;
            while (at < lineEnd) {
                std::size_t take = std::min(lineEnd - at, kPieceBytes);
                while (take > 1 && at + take < lineEnd && continuation(text[at + take])) --take;
                piece.assign(text, at, take);
                int extent = 0, count = 0;
                if (TTF_MeasureUTF8(font, piece.c_str(), room, &extent, &count) != 0)
                    return text.size();
                std::size_t used = bytesOf(piece, count);
                // A glyph wider than the row still takes a row of its own.
                if (used == 0 && room == width) used = sequenceAt(piece, 0);
                at += used;
                if (used < piece.size()) break;  // the row is full
                room -= extent;
            }
            --rows;
        } while (at < lineEnd && rows > 0);
        if (at == lineEnd && lineEnd < text.size()) ++at;  // past the line break
    }
    return at;
}

SDL_Surface* SdlTextRenderer::renderSurface(const std::string& text,
                                            const engine::TextStyle& style) {
    TTF_Font* font = fontFor(text, style);
    if (!font) return nullptr;
    int boxW = int(std::ceil(style.box.width)), boxH = int(std::ceil(style.box.height));
    bool boxed = boxW > 0 && boxH > 0;
    SDL_Color color{style.color.r, style.color.g, style.color.b, 255};
    SDL_Surface* drawn = nullptr;
    if (!FontLocator::codePoints(text).empty()) {
        // One row past those that reach into the box: the last row shown wraps as it would
        // in the whole text, and what lies further down is never laid out.
        std::size_t end = laidOut(font, text, style);
        const std::string cut = end < text.size() ? text.substr(0, end) : std::string();
        drawn = TTF_RenderUTF8_Blended_Wrapped(font, end < text.size() ? cut.c_str() : text.c_str(),
                                               color, boxed ? boxW : 0);
    }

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

std::size_t SdlTextRenderer::laidOut(TTF_Font* font, const std::string& text,
                                     const engine::TextStyle& style) {
    int boxW = int(std::ceil(style.box.width)), boxH = int(std::ceil(style.box.height));
    if (boxW <= 0 || boxH <= 0) return text.size();
    return rowsEnd(font, text, boxW, rowsIn(font, boxH) + 1);
}

std::size_t SdlTextRenderer::laidOut(const std::string& text, const engine::TextStyle& style) {
    TTF_Font* font = fontFor(text, style);
    return font ? laidOut(font, text, style) : text.size();
}

bool SdlTextRenderer::fitsBox(const std::string& text, const engine::TextStyle& style) {
    int boxW = int(std::ceil(style.box.width)), boxH = int(std::ceil(style.box.height));
    if (boxW <= 0 || boxH <= 0 || FontLocator::codePoints(text).empty()) return true;
    TTF_Font* font = fontFor(text, style);
    if (!font) return true;
    if (rowsEnd(font, text, boxW, rowsIn(font, boxH)) < text.size()) return false;
    // Few enough rows to draw: drawn as the renderer draws it, word wraps included.
    SDL_Surface* drawn =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), {255, 255, 255, 255}, boxW);
    bool fits = !drawn || drawn->h <= boxH;
    if (drawn) SDL_FreeSurface(drawn);
    return fits;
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
