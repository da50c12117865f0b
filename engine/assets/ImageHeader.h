#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The largest image a backend decodes: 8192 pixels a side and 16.7 million pixels in all
// (64 MB at four bytes a pixel). Larger claims are refused before any decoding.
constexpr std::uint32_t kMaxImageSide = 8192;
constexpr std::uint64_t kMaxImagePixels = 4096ull * 4096ull;

struct ImageSize {
    std::uint32_t width = 0, height = 0;
    bool fits() const {
        return width <= kMaxImageSide && height <= kMaxImageSide &&
               std::uint64_t(width) * height <= kMaxImagePixels;
    }
    // "WxH, more than ...", for the line that refuses a size that does not fit.
    std::string beyondBound() const {
        return std::to_string(width) + "x" + std::to_string(height) + ", more than " +
               std::to_string(kMaxImageSide) + " pixels a side or " +
               std::to_string(kMaxImagePixels) + " in all";
    }
};

// The size that a PNG or JPEG file's header claims; nothing for other bytes or a header
// that is cut short.
std::optional<ImageSize> claimedImageSize(std::string_view bytes);

}  // namespace engine
