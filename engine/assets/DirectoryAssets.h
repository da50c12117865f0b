#pragma once

#include <string>
#include <vector>

#include "engine/services/AssetFiles.h"

namespace engine {

// Looks assets up by plain name in a list of folders, first match wins. Names that would
// leave the folders (absolute, or with "..") are refused.
class DirectoryAssets : public AssetFiles {
  public:
    explicit DirectoryAssets(std::vector<std::string> dirs) : dirs_(std::move(dirs)) {}
    [[nodiscard]] std::optional<std::string> readFile(const std::string& name) const override;
    bool exists(const std::string& name) const override { return fullPath(name).has_value(); }
    // Each folder is listed once rather than each name looked up; a name the listings lack
    // is looked up after all, so the count is the one exists() gives.
    int countMissing(const std::vector<std::string>& names) const override;
    std::optional<std::uint64_t> size(const std::string& name) const override;
    std::optional<std::string> fullPath(const std::string& name) const override;

  private:
    std::vector<std::string> dirs_;
};

}  // namespace engine
