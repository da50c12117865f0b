#include "engine/TextureCache.h"

#include "engine/ImageHeader.h"

namespace engine {

RefPtr<Texture> TextureCache::get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    if (missing_.count(name)) return nullptr;
    auto bytes = assets_.readFile(name);
    // Refused before any backend decodes it: a header may claim gigabytes of pixels.
    if (auto size = bytes ? claimedImageSize(*bytes) : std::nullopt; size && !size->fits()) {
        missing_.insert(name);
        log_.printf("image too large: %s is %ux%u, more than %u pixels a side or %llu in all",
                    name.c_str(), size->width, size->height, kMaxImageSide,
                    (unsigned long long)kMaxImagePixels);
        return nullptr;
    }
    RefPtr<Texture> texture = bytes ? loader_.load(name, *bytes) : nullptr;
    if (!texture) {
        missing_.insert(name);
        log_.printf(bytes ? "image unreadable: %s" : "image not found: %s", name.c_str());
        return nullptr;
    }
    textures_[name] = texture;
    return texture;
}

}  // namespace engine
