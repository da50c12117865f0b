#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/AssetFiles.h"
#include "engine/ImageLoader.h"
#include "engine/Log.h"

namespace engine {

// Each image file is decoded once. A missing or unreadable file, or one whose header
// claims more pixels than kMaxImageSide and kMaxImagePixels allow (refused before it is
// decoded), gives null and one log line naming it; later requests for it stay quiet.
class TextureCache {
  public:
    TextureCache(ImageLoader& loader, const AssetFiles& assets, Log& log)
        : loader_(loader), assets_(assets), log_(log) {}

    RefPtr<Texture> get(const std::string& name);
    void clear() { textures_.clear(), missing_.clear(); }
    std::size_t size() const { return textures_.size(); }

  private:
    ImageLoader& loader_;
    const AssetFiles& assets_;
    Log& log_;
    std::map<std::string, RefPtr<Texture>> textures_;
    std::set<std::string> missing_;
};

}  // namespace engine
