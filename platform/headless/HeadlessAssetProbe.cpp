/*
 * Answers whether an asset could be used, without decoding it. Pictures, sounds and fonts are
 * first read within a size bound, and a failed read returns the result that the read filled in.
 * What follows differs: a header check for pictures, a test for emptiness for sounds, a signature
 * for fonts.
 */
#include "platform/headless/HeadlessAssetProbe.h"

#include "engine/services/AssetLimits.h"
#include "platform/headless/HeadlessTextRenderer.h"

namespace headless {

namespace {

using Result = engine::AssetProbe::Result;
using Status = Result::Status;

Result unreadable(std::string reason) {
    return {Status::Unreadable, {}, std::move(reason)};
}

}  // namespace

Result HeadlessAssetProbe::image(const std::string& name) {
    Result failure;
    auto bytes = read(assets_, name, engine::AssetLimits::kPictureBytes, failure);
    if (!bytes) return failure;
    // Runs before the loader, so a refusal found here keeps its own reason instead of the general
    // ones below.
    if (auto refused = refusedImage(*bytes)) return *refused;
    auto texture = loader_.load(name, *bytes);
    // A PNG the check refuses in the desktop's words; anything else is no picture here.
    if (!texture)
        return unreadable(bytes->starts_with("\x89PNG") ? "cannot be read" : "not a PNG image");
    return {Status::Usable, texture->pixelSize(), {}};
}

Result HeadlessAssetProbe::sound(const std::string& name, bool) {
    Result failure;
    auto bytes = read(assets_, name, engine::AssetLimits::kSoundBytes, failure);
    if (!bytes) return failure;
    if (bytes->empty()) return unreadable("empty file");
    return {Status::Usable, {}, {}};
}

// Compares the first four bytes, with the length given because one signature holds zero bytes, at
// which a C string would end. A shorter file matches none.
Result HeadlessAssetProbe::font(const std::string& name) {
    Result failure;
    auto bytes = readFont(assets_, name, failure);
    if (!bytes) return failure;
    // TrueType, OpenType with outlines of either kind, and font collections.
    for (const char* known : {"\x00\x01\x00\x00", "OTTO", "true", "ttcf"})
        if (bytes->compare(0, 4, known, 4) == 0) return {Status::Usable, {}, {}};
    return unreadable("not a TrueType or OpenType font");
}

bool HeadlessAssetProbe::textFits(const std::string& text, const engine::TextStyle& style) {
    return HeadlessTextRenderer::fitsBox(text, style);
}

}  // namespace headless
