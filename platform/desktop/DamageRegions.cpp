#include "platform/desktop/DamageRegions.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/QuadMapping.h"

namespace desktop {

namespace {

// Beyond this the rectangles are not worth merging: the frame has changed all over.
constexpr std::size_t kMostBeforeMerging = 64;
// Rounds of growing regions around cut quads before the whole frame is simpler.
constexpr int kMostRounds = 16;
// Far outside any surface, yet clear of int overflow when padded or intersected.
constexpr double kFar = 1 << 24;

long long area(const SDL_Rect& r) {
    return (long long)(r.w) * r.h;
}

SDL_Rect enclosing(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return {x0, y0, x1 - x0, y1 - y0};
}

bool overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return area(DamageRegions::intersection(a, b)) > 0;
}

bool holds(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

int held(double v) {
    return int(std::clamp(v, -kFar, kFar));
}

// A box in surface coordinates (y up) as whole pixels (y down), grown to whole pixels and
// then by `pad` on every side.
SDL_Rect pixelsAround(const engine::Rect& box, float surfaceHeight, int pad) {
    double x0 = std::floor(double(box.minX())) - pad, x1 = std::ceil(double(box.maxX())) + pad;
    double y0 = std::floor(double(surfaceHeight) - double(box.maxY())) - pad;
    double y1 = std::ceil(double(surfaceHeight) - double(box.minY())) + pad;
    if (!std::isfinite(x0 + x1 + y0 + y1)) x0 = y0 = -kFar, x1 = y1 = kFar;
    int left = held(x0), top = held(y0);
    return {left, top, held(x1) - left, held(y1) - top};
}

}  // namespace

SDL_Rect DamageRegions::footprint(const engine::DrawQuad& quad, float surfaceHeight, int pad) {
    return pixelsAround(quad.transform.applyToRect({0, 0, quad.size.width, quad.size.height}),
                        surfaceHeight, pad);
}

bool DamageRegions::clipsExactly(const engine::DrawQuad& q) {
    const engine::AffineTransform& t = q.transform;
    if (q.flipX || q.flipY || t.b != 0 || t.c != 0 || t.a <= 0 || t.d <= 0) return false;
    // The copy's size as QuadMapping gives it to SDL.
    float w = QuadMapping::wholeIfNear(t.a * q.size.width);
    float h = QuadMapping::wholeIfNear(t.d * q.size.height);
    // A copy of its own whole size lands on whole pixels (SDL cuts its corner to one), so a
    // clip cuts it exactly wherever it lies.
    return w == q.source.size.width && h == q.source.size.height && w == std::round(w) &&
           h == std::round(h);
}

SDL_Rect DamageRegions::intersection(const SDL_Rect& a, const SDL_Rect& b) {
    int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Rect DamageRegions::clipPixels(const engine::Rect& rect, float surfaceHeight) {
    int x0 = int(std::lround(rect.minX())), x1 = int(std::lround(rect.maxX()));
    int y0 = int(std::lround(surfaceHeight - rect.maxY()));
    int y1 = int(std::lround(surfaceHeight - rect.minY()));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

bool DamageRegions::between(const engine::DrawList& last, const engine::DrawList& next, int width,
                            int height) {
    using Kind = engine::DrawList::Kind;
    regions_.clear();
    clips_.clear();
    whole_.clear();
    surface_ = {0, 0, width, height};
    if (last.size() != next.size()) return false;
    float h = float(height);
    for (std::size_t i = 0; i < next.size(); ++i) {
        Kind kind = next.kindAt(i);
        if (last.kindAt(i) != kind) return false;
        bool same = next.sameAt(i, last);
        switch (kind) {
            case Kind::PushClip: {
                if (!same) return false;
                SDL_Rect r = clipPixels(next.callAt(i).source, h);
                clips_.push_back(clips_.empty() ? r : intersection(clips_.back(), r));
                break;
            }
            case Kind::PopClip:
                if (!clips_.empty()) clips_.pop_back();
                break;
            case Kind::Quad:
                if (!clipsExactly(next.callAt(i))) {
                    SDL_Rect r = intersection(footprint(next.callAt(i), h), surface_);
                    if (!clips_.empty()) r = intersection(r, clips_.back());
                    if (area(r) > 0) whole_.push_back(r);
                }
                if (same) break;
                add(footprint(last.callAt(i), h));
                add(footprint(next.callAt(i), h));
                break;
            case Kind::Fill:
                // SDL rounds a filled rectangle's edges to whole pixels too.
                if (same) break;
                add(pixelsAround(last.callAt(i).source, h, 1));
                add(pixelsAround(next.callAt(i).source, h, 1));
                break;
        }
        if (regions_.size() > kMostBeforeMerging) return false;
    }
    merge();
    if (!holdWhole() || regions_.size() > std::size_t(kMostRegions)) return false;
    long long damaged = 0;
    for (const SDL_Rect& r : regions_) damaged += area(r);
    return double(damaged) <= kMostShare * double(area(surface_));
}

void DamageRegions::add(SDL_Rect r) {
    r = intersection(r, surface_);
    if (!clips_.empty()) r = intersection(r, clips_.back());
    if (area(r) > 0) regions_.push_back(r);
}

bool DamageRegions::holdWhole() {
    for (int round = 0; round < kMostRounds; ++round) {
        bool grown = false;
        for (SDL_Rect& r : regions_)
            for (const SDL_Rect& q : whole_)
                if (overlap(r, q) && !holds(r, q)) r = enclosing(r, q), grown = true;
        if (!grown) return true;
        merge();
    }
    return false;
}

void DamageRegions::merge() {
    // Two rectangles become one where they overlap (a pixel drawn once, not twice) or where
    // the one around both is no larger than the two (side by side, or one inside the other).
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < regions_.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < regions_.size(); ++j) {
                const SDL_Rect &a = regions_[i], &b = regions_[j];
                SDL_Rect both = enclosing(a, b);
                if (!overlap(a, b) && area(both) > area(a) + area(b)) continue;
                regions_[i] = both;
                regions_.erase(regions_.begin() + std::ptrdiff_t(j));
                merged = true;
                break;
            }
    }
}

}  // namespace desktop
