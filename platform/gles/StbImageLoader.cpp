/*
 * Decodes a picture from memory into RGBA pixels, passes them to the atlas and frees them, giving
 * null where a step fails.
 */
#include "platform/gles/StbImageLoader.h"

#include <climits>

#include "engine/assets/ImageHeader.h"
#include "engine/assets/PngCheck.h"
#include "platform/gles/GlesTexture.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
// stb_image reads this macro while it is included, so it must be defined above the include.
#define STBI_MAX_DIMENSIONS (1 << 13)
#include <stb_image.h>

static_assert(STBI_MAX_DIMENSIONS == engine::kMaxImageSide, "the decoder keeps the engine's bound");

namespace web {

engine::RefPtr<engine::Texture> StbImageLoader::load(const std::string& name,
                                                     std::string_view bytes) {
    // The decoder takes the length as an int, so a longer input is refused before the cast below.
    if (bytes.empty() || bytes.size() > std::size_t(INT_MAX)) return nullptr;
    if (bytes.starts_with("\x89PNG") && !engine::isWholePng(bytes)) return nullptr;
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds; channels receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                            int(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return nullptr;  // the texture cache logs the file once
    engine::RefPtr<engine::Texture> texture;
    if (engine::ImageSize{std::uint32_t(w), std::uint32_t(h)}.fits())
        texture = atlas_.add(name, w, h, pixels);
    stbi_image_free(pixels);
    return texture;
}

}  // namespace web
