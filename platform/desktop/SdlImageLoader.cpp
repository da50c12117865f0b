#include "platform/desktop/SdlImageLoader.h"

#include <SDL_image.h>

#include <climits>
#include <optional>

#include "engine/assets/PngCheck.h"

#include "platform/desktop/SdlTexture.h"

namespace desktop {

engine::RefPtr<engine::Texture> SdlImageLoader::load(const std::string& name,
                                                     std::string_view bytes) {
    if (bytes.size() > std::size_t(INT_MAX)) return nullptr;
    if (bytes.starts_with("\x89PNG")) {
        // A damaged PNG is refused here, as headless refuses it: the image library would
        // read some of them past their end without ever stopping. The check's inflating
        // gives the pixels of the common kinds, so those are not inflated again.
        std::optional<engine::PngInspection> ahead = ahead_.take(name, bytes);
        engine::PngInspection png = ahead ? std::move(*ahead) : engine::inspectPng(bytes, true);
        if (!png.whole) return nullptr;
        if (png.channels) return fromPixels(name, png);
        return decode(name, bytes, png.opaque);
    }
    return decode(name, bytes, std::nullopt);
}

engine::RefPtr<engine::Texture> SdlImageLoader::fromPixels(const std::string& name,
                                                           engine::PngInspection& png) {
    // The bytes in memory are R, G, B(, A), as the image library lays out these PNG files.
    Uint32 format = png.channels == 4 ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(png.pixels.data(), int(png.width), int(png.height),
                                           png.channels * 8, int(png.width) * png.channels, format);
    if (!surface) return nullptr;
    engine::RefPtr<engine::Texture> texture =
        SdlTexture::fromSurface(renderer_, surface, name, png.opaque);
    SDL_FreeSurface(surface);
    return texture;
}

engine::RefPtr<engine::Texture> SdlImageLoader::decode(const std::string& name,
                                                       std::string_view bytes,
                                                       std::optional<bool> opaque) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    SDL_Surface* surface = rw ? IMG_Load_RW(rw, 1) : nullptr;
    if (!surface) return nullptr;  // the texture cache logs the file once
    // Other formats: opaque when their pixels cannot say otherwise (no alpha, no key, no
    // palette that might carry alpha).
    if (!opaque)
        opaque = !surface->format->Amask && !SDL_HasColorKey(surface) &&
                 !SDL_ISPIXELFORMAT_INDEXED(surface->format->format);
    engine::RefPtr<engine::Texture> texture =
        SdlTexture::fromSurface(renderer_, surface, name, *opaque);
    SDL_FreeSurface(surface);
    return texture;
}

}  // namespace desktop
