#pragma once

#include <cstdint>
#include <string>

#include "tools/art/OutlineFont.h"

namespace tools {

// A small deterministic generator for the little irregularities of a picture (where a
// flower grows, how a cloud puffs); the same picture always gets the same numbers.
class SeededRandom {
  public:
    explicit SeededRandom(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    std::uint32_t next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_;
    }
    // Uniform in [lo, hi).
    float range(float lo, float hi) { return lo + (hi - lo) * float(next() % 100000u) / 100000.0f; }

  private:
    std::uint32_t state_;
};

// What a drawing function needs to know of the picture it draws.
struct PictureSpec {
    std::string name;  // "dong_18-2.png"
    int width = 0;
    int height = 0;
    int frame = 0;   // the frame or state number, 0 if the name has none
    int number = 0;  // the picture number before the frame ("dong_18-2" -> 18)
    // The face that words in the picture are drawn in (Chinese); null: round Latin capitals.
    const OutlineFont* labels = nullptr;

    float w() const { return float(width); }
    float h() const { return float(height); }
    // Two-state buttons: even frames are the pressed look.
    bool pressed() const { return frame > 0 && frame % 2 == 0; }
    SeededRandom random() const {
        std::uint32_t hash = 2166136261u;
        for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
        return SeededRandom(hash);
    }
};

}  // namespace tools
