#pragma once

#include <cstdint>

#include "tools/Canvas.h"
#include "tools/art/Geometry.h"

namespace tools {

// What a shape is filled with: one colour, or a linear or radial blend between two.
class Paint {
  public:
    Paint(Rgba colour)
        : kind_(Kind::Solid), c0_(colour), c1_(colour) {}  // NOLINT: a colour is a paint
    Paint(int r, int g, int b, int a = 255)                // NOLINT: so is {r, g, b, a}
        : Paint(Rgba{std::uint8_t(r), std::uint8_t(g), std::uint8_t(b), std::uint8_t(a)}) {}
    // c0 at a, c1 at b, constant beyond either end.
    static Paint linear(Point a, Rgba c0, Point b, Rgba c1);
    // inner at the centre, outer at radius and beyond.
    static Paint radial(Point centre, float radius, Rgba inner, Rgba outer);

    Rgba at(float x, float y) const;

  private:
    enum class Kind { Solid, Linear, Radial };
    Paint(Kind k, Point p0, Point p1, Rgba c0, Rgba c1)
        : kind_(k), p0_(p0), p1_(p1), c0_(c0), c1_(c1) {}
    Kind kind_;
    Point p0_, p1_;
    Rgba c0_, c1_;
};

}  // namespace tools
