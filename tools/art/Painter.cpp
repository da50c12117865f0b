/*
 * Draws by turning paths into coverage masks and blending a paint through them onto a canvas held
 * by reference, which must outlive the painter. Fills, outlines, lines and shadows all end in the
 * same apply step, where the clip takes effect; the whole-picture operations write canvas pixels
 * directly and ignore the clip.
 */
#include "tools/art/Painter.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Colour.h"

namespace tools {

void Painter::apply(const CoverageMask& mask, const Paint& paint) {
    for (int y = mask.top(); y < mask.top() + mask.height(); ++y) {
        for (int x = mask.left(); x < mask.left() + mask.width(); ++x) {
            float c = mask.at(x, y);
            if (clip_) c *= clip_->at(x, y);
            // The paint is asked at the pixel's centre, and coverage too faint to show is skipped.
            if (c > 0.002f) canvas_.blend(x, y, paint.at(x + 0.5f, y + 0.5f), c);
        }
    }
}

void Painter::fill(const Path& path, const Paint& paint) {
    apply(CoverageMask::of(path, width(), height()), paint);
}

void Painter::outline(const Path& path, float w, const Paint& paint) {
    Path pen;
    for (const auto& c : path.contours()) pen.add(Path::stroke(c, w, true));
    fill(pen, paint);
}

void Painter::shape(const Path& path, const Paint& paint, Rgba rim, float rimWidth) {
    // The rim goes down first, twice as wide, and the fill covers its inner half: so only
    // the silhouette of a union gets a rim, not the seams between its parts.
    if (rimWidth > 0) outline(path, 2 * rimWidth, rim);
    fill(path, paint);
}

void Painter::line(const std::vector<Point>& points, float w, const Paint& paint) {
    fill(Path::stroke(points, w), paint);
}

void Painter::shadow(const Path& path, Point offset, int radius, Rgba colour) {
    // The path is moved before it becomes a mask, so it is cut to the canvas at the shadow's
    // place, not the shape's.
    auto mask = CoverageMask::of(path.translated(offset.x, offset.y), width(), height());
    apply(mask.blurred(radius, width(), height()), colour);
}

void Painter::darken(float amount) {
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) {
            Rgba c = canvas_.at(x, y);
            if (c.a) canvas_.set(x, y, Colour::shade(c, amount));
        }
}

void Painter::shift(int dx, int dy) {
    // A second canvas is needed because moving pixels in place would overwrite some that are still
    // to be read.
    Canvas moved(width(), height());
    for (int y = 0; y < height(); ++y)
        for (int x = 0; x < width(); ++x) {
            int sx = x - dx, sy = y - dy;
            if (sx >= 0 && sy >= 0 && sx < width() && sy < height())
                moved.set(x, y, canvas_.at(sx, sy));
        }
    canvas_ = std::move(moved);
}

void Painter::fadeDown(float y0, float y1) {
    for (int y = std::max(0, int(y0)); y < height(); ++y) {
        // Measured at the row's centre: with y0 = 10 and y1 = 20, row 14 keeps (20 - 14.5) / 10 =
        // 0.55 of its alpha. The divisor is at least 1, so equal rows do not divide by zero.
        float keep = std::clamp((y1 - (y + 0.5f)) / std::max(y1 - y0, 1.0f), 0.0f, 1.0f);
        for (int x = 0; x < width(); ++x) {
            Rgba c = canvas_.at(x, y);
            c.a = std::uint8_t(std::lround(c.a * keep));
            canvas_.set(x, y, c);
        }
    }
}

void Painter::clip(const Path& path) {
    clip_ = CoverageMask::of(path, width(), height());
}

}  // namespace tools
