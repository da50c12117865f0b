#pragma once

#include <optional>
#include <string>

namespace engine {

// Finds assets by their plain name and hands over their bytes. A store need not be a
// folder (inside an app package assets have no file paths), so backends decode from the
// bytes; a path is only for a library that can do nothing but open a file itself.
class AssetFiles {
  public:
    virtual ~AssetFiles() = default;
    // The whole asset, or nothing when it is not there or cannot be read.
    virtual std::optional<std::string> readFile(const std::string& name) const = 0;
    virtual bool exists(const std::string& name) const { return readFile(name).has_value(); }
    // Full path of an existing asset; a store without paths gives nothing.
    virtual std::optional<std::string> fullPath(const std::string& name) const = 0;
};

}  // namespace engine
