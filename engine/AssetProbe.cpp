/*
 * Reads a font by trying its candidate file names in order until one is found.
 */
#include "engine/AssetProbe.h"

#include "engine/FontFiles.h"

namespace engine {

std::optional<std::string> AssetProbe::readFont(const AssetFiles& assets, const std::string& name,
                                                Result& failure) {
    for (const std::string& file : fontFileNames(name)) {
        auto bytes = read(assets, file, failure);
        // Only a missing file moves on to the next name; another failure stops the search and
        // stays in `failure`.
        if (bytes || failure.status != Result::Status::Missing) return bytes;
    }
    failure = Result{};
    return std::nullopt;
}

}  // namespace engine
