/*
 * Loads each texture on first request and remembers both outcomes by name. A request passes the
 * two maps, then the file size limit, then the size claimed in the image header, and only then
 * reaches the decoder.
 */
#include "engine/TextureCache.h"

#include "engine/AssetLimits.h"
#include "engine/ImageHeader.h"

namespace engine {

RefPtr<Texture> TextureCache::get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    if (missing_.count(name)) return nullptr;
    std::optional<std::uint64_t> fileSize;
    auto bytes = assets_.readWithin(name, AssetLimits::kPictureBytes, &fileSize);
    // Set here means the file exceeded the limit, which keeps that case apart from a file that
    // could not be read.
    if (fileSize) {
        missing_.insert(name);
        log_.printf("image too large: %s is %s", name.c_str(),
                    AssetLimits::tooLarge(*fileSize, AssetLimits::kPictureBytes).c_str());
        return nullptr;
    }
    // Refused before any backend decodes it: a header may claim gigabytes of pixels.
    if (auto size = bytes ? claimedImageSize(*bytes) : std::nullopt; size && !size->fits()) {
        missing_.insert(name);
        log_.printf("image too large: %s is %s", name.c_str(), size->beyondBound().c_str());
        return nullptr;
    }
    RefPtr<Texture> texture = bytes ? loader_.load(name, *bytes) : nullptr;
    if (!texture) {
        missing_.insert(name);
        // Bytes without a texture mean that decoding failed.
        log_.printf(bytes ? "image unreadable: %s" : "image not found: %s", name.c_str());
        return nullptr;
    }
    textures_[name] = texture;
    return texture;
}

}  // namespace engine
