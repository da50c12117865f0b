#pragma once

#include <cmath>
#include <numbers>

namespace tools {

// A point in picture pixels: x to the right, y downwards, (0, 0) the top-left corner.
struct Point {
    float x = 0, y = 0;
    Point operator+(Point o) const { return {x + o.x, y + o.y}; }
    Point operator-(Point o) const { return {x - o.x, y - o.y}; }
    Point operator*(float k) const { return {x * k, y * k}; }
    float length() const { return std::hypot(x, y); }
};

inline Point lerp(Point a, Point b, float t) {
    return a + (b - a) * t;
}

// The point at distance r from c in the direction of the angle (degrees, clockwise from +x).
inline Point polar(Point c, float r, float degrees) {
    float a = degrees * std::numbers::pi_v<float> / 180.0f;
    return {c.x + r * std::cos(a), c.y + r * std::sin(a)};
}

// An affine map p -> (a x + c y + e, b x + d y + f), for turning, scaling and moving shapes.
struct Transform {
    float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;

    Point apply(Point p) const { return {a * p.x + c * p.y + e, b * p.x + d * p.y + f}; }
    // This map followed by next.
    Transform then(const Transform& n) const {
        return {n.a * a + n.c * b, n.b * a + n.d * b,       n.a * c + n.c * d,
                n.b * c + n.d * d, n.a * e + n.c * f + n.e, n.b * e + n.d * f + n.f};
    }
    static Transform translation(float dx, float dy) { return {1, 0, 0, 1, dx, dy}; }
    // Clockwise on screen (y points down) by the given degrees about a point.
    static Transform rotation(float degrees, Point about = {}) {
        float r = degrees * std::numbers::pi_v<float> / 180.0f;
        float cs = std::cos(r), sn = std::sin(r);
        return translation(-about.x, -about.y)
            .then({cs, sn, -sn, cs, 0, 0})
            .then(translation(about.x, about.y));
    }
    static Transform scaling(float sx, float sy, Point about = {}) {
        return translation(-about.x, -about.y)
            .then({sx, 0, 0, sy, 0, 0})
            .then(translation(about.x, about.y));
    }
};

}  // namespace tools
