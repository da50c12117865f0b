#include "platform/desktop/QuadMapping.h"

#include <cmath>
#include <numbers>

namespace desktop {

namespace {

struct Point {
    float x, y;
};

// Below this a quad is treated as having no rotation or no skew: floats from cos and sin
// of exact angles are never quite 0, and SDL's unrotated copy is the fast one.
constexpr float kAngleEpsilon = 1e-4f;
constexpr float kSkewEpsilon = 1e-4f;
}  // namespace

float QuadMapping::wholeIfNear(float size) {
    float whole = std::round(size);
    return std::fabs(size - whole) < kWholeWithin ? whole : size;
}

QuadMapping QuadMapping::of(const engine::DrawQuad& q, float surfaceHeight, float textureWidth,
                            float textureHeight) {
    QuadMapping m;
    auto place = [&](float s, float t) {
        engine::Vec2 gl = q.corner(s, t);
        return Point{gl.x, surfaceHeight - gl.y};
    };
    Point p00 = place(0, 0), p10 = place(1, 0), p11 = place(1, 1), p01 = place(0, 1);

    const auto [u0, v0, u1, v1] = q.sourceFractions(textureWidth, textureHeight);
    m.corners = {Corner{p00.x, p00.y, u0, v0}, Corner{p10.x, p10.y, u1, v0},
                 Corner{p11.x, p11.y, u1, v1}, Corner{p01.x, p01.y, u0, v1}};

    Point U{p10.x - p00.x, p10.y - p00.y}, V{p01.x - p00.x, p01.y - p00.y};
    float w = std::hypot(U.x, U.y), h = std::hypot(V.x, V.y);
    float area = std::fabs(U.x * V.y - U.y * V.x);
    m.visible = w > 0 && h > 0 && area > 1e-6f * w * h;
    if (!m.visible) return m;
    m.skewed = std::fabs(U.x * V.x + U.y * V.y) > kSkewEpsilon * w * h;
    if (m.skewed) return m;

    double angle = std::atan2(double(U.y), double(U.x)) * 180 / std::numbers::pi;
    // Mirroring the width keeps the turn within a quarter either way.
    if (std::fabs(angle) > 90 + kAngleEpsilon) {
        m.flipHorizontal = true;
        angle += angle > 0 ? -180 : 180;
    }
    if (std::fabs(angle) < kAngleEpsilon) angle = 0;
    double rad = angle * std::numbers::pi / 180;
    // V turned back by the angle points down unless the height is mirrored too.
    double vy = -std::sin(rad) * V.x + std::cos(rad) * V.y;
    m.flipVertical = vy < 0;
    m.angle = angle;
    w = wholeIfNear(w), h = wholeIfNear(h);
    float cx = p00.x + (U.x + V.x) / 2, cy = p00.y + (U.y + V.y) / 2;
    m.width = w;
    m.height = h;
    m.x = cx - w / 2;
    m.y = cy - h / 2;
    return m;
}

}  // namespace desktop
