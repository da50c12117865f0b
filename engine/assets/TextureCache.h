#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/services/AssetFiles.h"
#include "engine/services/ImageLoader.h"
#include "engine/base/Log.h"

namespace engine {

// Each image file is decoded once. A missing or unreadable file, or one whose header
// claims more pixels than kMaxImageSide and kMaxImagePixels allow (refused before it is
// decoded), gives null and one log line naming it; later requests for it stay quiet.
class TextureCache {
  public:
    TextureCache(ImageLoader& loader, const AssetFiles& assets, Log& log)
        : loader_(loader), assets_(assets), log_(log) {}

    RefPtr<Texture> get(const std::string& name);
    // These files are about to be asked for (a screen's pictures): they are read now and
    // handed to the loader, which may start on them side by side (ImageLoader::expect);
    // get() then takes the bytes read here. What get() returns and logs stays the same: a
    // file that is missing or too large is left for get() to find so.
    void expect(const std::vector<std::string>& names);
    void clear() { textures_.clear(), missing_.clear(), expected_.clear(); }
    std::size_t size() const { return textures_.size(); }

  private:
    ImageLoader& loader_;
    const AssetFiles& assets_;
    Log& log_;
    std::map<std::string, RefPtr<Texture>> textures_;
    std::set<std::string> missing_;
    std::map<std::string, std::shared_ptr<const std::string>> expected_;  // read, not got yet
};

}  // namespace engine
