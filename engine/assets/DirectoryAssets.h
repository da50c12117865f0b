#pragma once

#include <string>
#include <vector>

#include "engine/services/AssetFiles.h"

namespace engine {

// Looks assets up by plain name in a list of folders, first match wins. Names that would
// leave the folders (absolute, or with "..") are refused. A file is read through one
// descriptor, opened without blocking and checked once open (a regular file, its size):
// a FIFO or a huge file swapped in under the name between a look and the read can
// neither hang the app nor get past the bound.
class DirectoryAssets : public AssetFiles {
  public:
    explicit DirectoryAssets(std::vector<std::string> dirs) : dirs_(std::move(dirs)) {}
    [[nodiscard]] std::optional<std::string> readFile(const std::string& name) const override;
    [[nodiscard]] std::optional<std::string> readWithin(
        const std::string& name, std::uint64_t limit,
        std::optional<std::uint64_t>* tooLarge) const override;
    bool exists(const std::string& name) const override { return fullPath(name).has_value(); }
    // Each folder is listed once rather than each name looked up; a name the listings lack
    // is looked up after all, so the count is the one exists() gives.
    int countMissing(const std::vector<std::string>& names) const override;
    std::optional<std::uint64_t> size(const std::string& name) const override;
    std::optional<std::string> fullPath(const std::string& name) const override;

  private:
    // The first folder's regular file of that name, open (-1: none), and its size.
    int open(const std::string& name, std::uint64_t& size) const;

    std::vector<std::string> dirs_;
};

}  // namespace engine
