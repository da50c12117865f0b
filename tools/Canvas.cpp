/*
 * Keeps pixels as straight, not premultiplied, RGBA bytes and paints shapes into them.
 * fillCircle() hands over to fillRoundedRect(), and both rectangle fills end in blend(), which
 * mixes by alpha and coverage, while set() overwrites. These writes are clipped to the canvas;
 * at() is not, so its caller has to stay in range.
 */
#include "tools/Canvas.h"

#include <algorithm>
#include <cmath>

namespace tools {

Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(std::size_t(width) * height * 4) {
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

Rgba Canvas::at(int x, int y) const {
    const std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Canvas::blend(int x, int y, Rgba c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) return;
    std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    float sa = c.a / 255.0f * std::min(coverage, 1.0f);
    float da = p[3] / 255.0f;
    // Over a fully transparent pixel da is 0, so oa equals sa and mix() gives back the new colour
    // unchanged: a half-covered edge keeps its full colour at alpha 0.5, with no dark fringe.
    float oa = sa + da * (1.0f - sa);
    // Two transparent colours give 0 here, and mix() divides by oa.
    if (oa <= 0.0f) return;
    auto mix = [&](std::uint8_t s, std::uint8_t d) {
        return std::uint8_t(std::lround((s * sa + d * da * (1.0f - sa)) / oa));
    };
    p[0] = mix(c.r, p[0]);
    p[1] = mix(c.g, p[1]);
    p[2] = mix(c.b, p[2]);
    p[3] = std::uint8_t(std::lround(oa * 255.0f));
}

void Canvas::set(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    std::uint8_t* p = &pixels_[(std::size_t(y) * width_ + x) * 4];
    p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
}

void Canvas::fillRect(int x, int y, int w, int h, Rgba c) {
    for (int yy = std::max(y, 0); yy < std::min(y + h, height_); ++yy)
        for (int xx = std::max(x, 0); xx < std::min(x + w, width_); ++xx) blend(xx, yy, c);
}

void Canvas::fillRoundedRect(float x0, float y0, float x1, float y1, float radius, Rgba c) {
    float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    float hx = (x1 - x0) / 2, hy = (y1 - y0) / 2;
    // At most half the shorter side, or the corner arcs would overlap.
    radius = std::clamp(radius, 0.0f, std::min(hx, hy));
    int ys = std::max(0, int(std::floor(y0))), ye = std::min(height_, int(std::ceil(y1)));
    int xs = std::max(0, int(std::floor(x0))), xe = std::min(width_, int(std::ceil(x1)));
    for (int y = ys; y < ye; ++y) {
        for (int x = xs; x < xe; ++x) {
            // Signed distance to the rounded box; half a pixel of ramp smooths the edge.
            float qx = std::fabs(x + 0.5f - cx) - (hx - radius);
            float qy = std::fabs(y + 0.5f - cy) - (hy - radius);
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
            // A pixel centre right on the edge has d = 0 and gets half coverage. With x0 = 0,
            // pixel 0 has its centre at 0.5, so d = -0.5 and coverage is 1: straight edges on
            // whole pixels stay sharp.
            blend(x, y, c, std::clamp(0.5f - d, 0.0f, 1.0f));
        }
    }
}

void Canvas::fillCircle(float cx, float cy, float radius, Rgba c) {
    fillRoundedRect(cx - radius, cy - radius, cx + radius, cy + radius, radius, c);
}

}  // namespace tools
