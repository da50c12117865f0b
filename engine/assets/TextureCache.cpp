/*
 * Loads textures by name and remembers the outcome in three tables: decoded textures, names that
 * failed, and bytes read ahead. expect() fills the last and shares those bytes with the loader;
 * get() takes them out, or reads the file itself, and then records the name as decoded or failed.
 * A failed name keeps giving null until clear().
 */
#include "engine/assets/TextureCache.h"

#include "engine/services/AssetLimits.h"
#include "engine/assets/ImageHeader.h"

namespace engine {

void TextureCache::expect(const std::vector<std::string>& names) {
    std::vector<ImageFile> files;
    for (const std::string& name : names) {
        // This also drops a name repeated within `names`, since its first occurrence is already in
        // expected_.
        if (textures_.count(name) || missing_.count(name) || expected_.count(name)) continue;
        auto bytes = assets_.readWithin(name, AssetLimits::kPictureBytes, nullptr);
        if (!bytes) continue;
        if (auto size = claimedImageSize(*bytes); size && !size->fits()) continue;
        auto shared = std::make_shared<const std::string>(std::move(*bytes));
        expected_[name] = shared;
        files.push_back({name, shared});
    }
    if (!files.empty()) loader_.expect(files);
}

RefPtr<Texture> TextureCache::get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    if (missing_.count(name)) return nullptr;
    std::shared_ptr<const std::string> bytes;
    if (auto it = expected_.find(name); it != expected_.end()) {
        // The bytes are needed for one decode only; from here on the name ends up in textures_ or
        // missing_.
        bytes = std::move(it->second);
        expected_.erase(it);
    } else {
        std::optional<std::uint64_t> fileSize;
        auto read = assets_.readWithin(name, AssetLimits::kPictureBytes, &fileSize);
        // A value here means the file exceeded the bound, which keeps this case apart from a file
        // that could not be read.
        if (fileSize) {
            missing_.insert(name);
            log_.printf("image too large: %s is %s", name.c_str(),
                        AssetLimits::tooLarge(*fileSize, AssetLimits::kPictureBytes).c_str());
            return nullptr;
        }
        if (read) bytes = std::make_shared<const std::string>(std::move(*read));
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
        log_.printf(bytes ? "image unreadable: %s" : "image not found: %s", name.c_str());
        return nullptr;
    }
    textures_[name] = texture;
    return texture;
}

}  // namespace engine
