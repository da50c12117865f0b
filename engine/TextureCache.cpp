#include "engine/TextureCache.h"

namespace engine {

RefPtr<Texture> TextureCache::get(const std::string& name) {
    if (auto it = textures_.find(name); it != textures_.end()) return it->second;
    if (missing_.count(name)) return nullptr;
    auto bytes = assets_.readFile(name);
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
