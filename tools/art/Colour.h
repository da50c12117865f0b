#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/Canvas.h"

namespace tools {

// Colour arithmetic for the pictures: blends, shades and tints of one palette colour.
struct Colour {
    static constexpr Rgba hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
        return {std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), alpha};
    }
    static Rgba mix(Rgba a, Rgba b, float t) {
        t = std::clamp(t, 0.0f, 1.0f);
        auto m = [&](std::uint8_t x, std::uint8_t y) {
            return std::uint8_t(std::lround(x + (y - x) * t));
        };
        return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
    }
    // amount > 0 darkens towards a deep version of the colour, < 0 lightens towards white.
    static Rgba shade(Rgba c, float amount) {
        if (amount < 0) return mix(c, {255, 255, 255, c.a}, -amount);
        Rgba deep{std::uint8_t(c.r * 0.35f), std::uint8_t(c.g * 0.3f), std::uint8_t(c.b * 0.4f),
                  c.a};
        return mix(c, deep, amount);
    }
    static Rgba alpha(Rgba c, std::uint8_t a) { return {c.r, c.g, c.b, a}; }
};

}  // namespace tools
