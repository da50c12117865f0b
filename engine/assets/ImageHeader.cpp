/*
 * Reads the pixel size an image claims from its header bytes, decoding nothing. The signature
 * picks the format: PNG fields sit at fixed offsets, while a JPEG is walked segment by segment.
 * The size is returned unjudged, even when zero.
 */
#include "engine/assets/ImageHeader.h"

namespace engine {

namespace {

std::uint32_t bigEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i) v = (v << 8) | std::uint8_t(b[at + std::size_t(i)]);
    return v;
}

std::optional<ImageSize> jpegSize(std::string_view b) {
    // Segments after the start marker until a frame header (SOF0 to SOF15 but for the
    // table and colour-coding markers C4, C8 and CC).
    std::size_t at = 2;
    while (at + 4 <= b.size()) {
        if (std::uint8_t(b[at]) != 0xFF) return std::nullopt;
        std::uint8_t marker = std::uint8_t(b[at + 1]);
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        std::uint32_t length = bigEndian(b, at + 2, 2);
        bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The loop has vouched for four bytes only; height and width, stored in that order,
            // end nine bytes after the marker's start.
            if (at + 9 > b.size()) return std::nullopt;
            return ImageSize{bigEndian(b, at + 7, 2), bigEndian(b, at + 5, 2)};
        }
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker's: 16 at offset 2 leads to offset
        // 20.
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageSize> claimedImageSize(std::string_view b) {
    if (b.size() >= 24 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n" && b.substr(12, 4) == "IHDR")
        return ImageSize{bigEndian(b, 16, 4), bigEndian(b, 20, 4)};
    if (b.size() >= 4 && std::uint8_t(b[0]) == 0xFF && std::uint8_t(b[1]) == 0xD8)
        return jpegSize(b);
    return std::nullopt;
}

}  // namespace engine
