#pragma once

#include <cstdint>
#include <string>

namespace engine {

// The most bytes an asset file of each kind may hold before anything reads it whole;
// well above any real one, far below what would exhaust a phone's memory. A picture is
// bounded by its pixels too (ImageHeader.h).
struct AssetLimits {
    static constexpr std::uint64_t kPictureBytes = 64ull << 20;  // 64 MiB
    static constexpr std::uint64_t kSoundBytes = 32ull << 20;    // 32 MiB, music too
    static constexpr std::uint64_t kFontBytes = 64ull << 20;     // 64 MiB: CJK fonts are big
    static constexpr std::uint64_t kPassageBytes = 4ull << 20;   // 4 MiB of passage texts

    // "N bytes, more than L MiB", for the line that refuses an asset of `size` bytes.
    static std::string tooLarge(std::uint64_t size, std::uint64_t limit) {
        return std::to_string(size) + " bytes, more than " + std::to_string(limit >> 20) + " MiB";
    }
    // The line every audio backend logs for a sound it refuses on its size.
    static std::string soundTooLarge(const std::string& file, std::uint64_t size) {
        return "sound too large: " + file + " is " + tooLarge(size, kSoundBytes);
    }
};

}  // namespace engine
