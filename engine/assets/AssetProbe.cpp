/*
 * Checks on asset bytes that need no decoding. read() fetches a file within a size limit and turns
 * a failure into a Result, readFont() tries candidate file names through it, and refusedImage()
 * turns away bytes not worth decoding.
 */
#include "engine/assets/AssetProbe.h"

#include "engine/services/AssetLimits.h"
#include "engine/services/FontFiles.h"
#include "engine/assets/ImageHeader.h"

namespace engine {

// Writes `failure` only when no bytes are returned; on success it keeps its earlier value.
std::optional<std::string> AssetProbe::read(const AssetFiles& assets, const std::string& name,
                                            std::uint64_t limit, Result& failure) {
    std::optional<std::uint64_t> tooLarge;
    auto bytes = assets.readWithin(name, limit, &tooLarge);
    if (tooLarge)
        failure = {Result::Status::Unreadable,
                   {},
                   "too large: " + AssetLimits::tooLarge(*tooLarge, limit)};
    else if (!bytes)
        failure = assets.exists(name) ? Result{Result::Status::Unreadable, {}, "cannot be read"}
                                      : Result{};
    return bytes;
}

std::optional<AssetProbe::Result> AssetProbe::refusedImage(std::string_view bytes) {
    if (bytes.empty()) return Result{Result::Status::Unreadable, {}, "empty file"};
    // An image whose header yields no size is let through here.
    if (auto size = claimedImageSize(bytes); size && !size->fits())
        return Result{Result::Status::Unreadable, {}, "image too large: " + size->beyondBound()};
    return std::nullopt;
}

std::optional<std::string> AssetProbe::readFont(const AssetFiles& assets, const std::string& name,
                                                Result& failure) {
    for (const std::string& file : fontFileNames(name)) {
        auto bytes = read(assets, file, AssetLimits::kFontBytes, failure);
        // Only a missing file leads on to the next name; one that is there but unreadable ends the
        // search with its reason.
        if (bytes || failure.status != Result::Status::Missing) return bytes;
    }
    failure = Result{};
    return std::nullopt;
}

}  // namespace engine
