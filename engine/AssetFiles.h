#pragma once

#include <optional>
#include <string>

namespace engine {

// Finds asset files by their plain name.
class AssetFiles {
  public:
    virtual ~AssetFiles() = default;
    // Full path of an existing asset, or nothing.
    virtual std::optional<std::string> fullPath(const std::string& name) const = 0;
    virtual std::optional<std::string> readFile(const std::string& name) const = 0;
};

}  // namespace engine
