#pragma once

#include <map>
#include <string>

#include "engine/services/AssetFiles.h"

namespace testsupport {

// Assets held in memory, as in an app package: bytes by name, and no file paths at all.
class MemoryAssets : public engine::AssetFiles {
  public:
    [[nodiscard]] std::optional<std::string> readFile(const std::string& name) const override {
        auto it = files.find(name);
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::string> fullPath(const std::string&) const override { return std::nullopt; }

    std::map<std::string, std::string> files;
};

}  // namespace testsupport
