/*
 * Works out a paint's colour at a point by turning the point into a blend fraction between two
 * colours.
 */
#include "tools/art/Paint.h"

#include "tools/art/Colour.h"

namespace tools {

Paint Paint::linear(Point a, Rgba c0, Point b, Rgba c1) {
    return {Kind::Linear, a, b, c0, c1};
}

Paint Paint::radial(Point centre, float radius, Rgba inner, Rgba outer) {
    // The second point has no place of its own here; its x carries the radius.
    return {Kind::Radial, centre, {radius, 0}, inner, outer};
}

Rgba Paint::at(float x, float y) const {
    switch (kind_) {
        case Kind::Solid:
            return c0_;
        case Kind::Linear: {
            Point d = p1_ - p0_;
            float len2 = d.x * d.x + d.y * d.y;
            // Projects the point onto the line between the ends: with (0, 0) and (10, 0), x = 2.5
            // gives 25 / 100 = 0.25. mix clamps fractions beyond the ends.
            float t = len2 > 0 ? ((x - p0_.x) * d.x + (y - p0_.y) * d.y) / len2 : 0;
            return Colour::mix(c0_, c1_, t);
        }
        case Kind::Radial:
            return Colour::mix(c0_, c1_,
                               p1_.x > 0 ? Point{x - p0_.x, y - p0_.y}.length() / p1_.x : 1);
    }
    return c0_;
}

}  // namespace tools
