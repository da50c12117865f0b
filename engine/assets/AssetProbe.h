#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/AssetFiles.h"
#include "engine/base/Geometry.h"
#include "engine/services/TextRenderer.h"

namespace engine {

// What a backend's own loaders make of one asset file, without showing or playing it:
// for checking an asset pack before the app is run on it.
class AssetProbe {
  public:
    struct Result {
        enum class Status { Usable, Missing, Unreadable };
        Status status = Status::Missing;
        Size size;           // an image's pixel size
        std::string reason;  // why an unreadable file cannot be used, when the loader says
        bool usable() const { return status == Status::Usable; }
    };

    virtual ~AssetProbe() = default;
    // Decodes the image as the backend would for a sprite.
    virtual Result image(const std::string& name) = 0;
    // Opens the sound as background music (`music`) or as an effect.
    virtual Result sound(const std::string& name, bool music) = 0;
    // Opens the font file that the name stands for in the assets (see fontFileNames);
    // Missing when the assets have none, and the system's fonts are used instead.
    virtual Result font(const std::string& name) = 0;
    // Whether the backend's text renderer draws all of `text` inside the style's box: the
    // part that does not fit is cut off below it.
    virtual bool textFits(const std::string& text, const TextStyle& style) = 0;

    // The asset's bytes for a probe, within the bound the app keeps for its kind (see
    // AssetLimits); without them, `failure` says whether the asset is not there, too large
    // or cannot be read.
    [[nodiscard]] static std::optional<std::string> read(const AssetFiles& assets,
                                                         const std::string& name,
                                                         std::uint64_t limit, Result& failure);

    // The bytes of the first font file in the assets that `name` stands for (see
    // fontFileNames); without them, `failure` says Missing (none there) or why the first
    // one there cannot be read.
    [[nodiscard]] static std::optional<std::string> readFont(const AssetFiles& assets,
                                                             const std::string& name,
                                                             Result& failure);

    // The bytes of an image the app would not decode, named as the app names it: an empty
    // file, or one whose header claims more pixels than the app takes. Nothing for the
    // others, which only decoding can tell.
    [[nodiscard]] static std::optional<Result> refusedImage(std::string_view bytes);
};

}  // namespace engine
