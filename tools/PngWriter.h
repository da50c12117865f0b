#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/Canvas.h"

namespace tools {

// Encodes a canvas as an 8-bit RGBA PNG (zlib for the pixel data, so the bytes are the
// same on every run with the same zlib).
class PngWriter {
  public:
    static std::vector<std::uint8_t> encode(const Canvas& canvas);
    // Writes next to the target first and renames, so an interrupted build leaves no
    // half-written picture behind.
    [[nodiscard]] static bool writeFile(const std::string& path,
                                        const std::vector<std::uint8_t>& bytes);
};

}  // namespace tools
