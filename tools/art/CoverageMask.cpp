/*
 * Turns a path into a grid of coverage values and can soften that grid for shadows. The contours
 * become edges sorted by their upper end, and sample lines walk down through them, keeping a list
 * of the edges they may cross. The sorted crossings of a line give the spans inside the shape, and
 * these add up to the coverage of a pixel. Blurring copies such a grid into a larger one and
 * averages it in place along rows and columns.
 */
#include "tools/art/CoverageMask.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

constexpr int kSubLines = 16;

// Stored upper end first: of() swaps the ends of rising edges and drops horizontal ones, so y0 <
// y1 holds and xAt does not divide by zero. dir keeps the original direction for the winding
// count.
struct Edge {
    float x0, y0, x1, y1;
    int dir;  // +1 downwards, -1 upwards
    float xAt(float y) const { return x0 + (y - y0) * (x1 - x0) / (y1 - y0); }
};

struct Crossing {
    float x;
    int dir;
};

}  // namespace

float CoverageMask::at(int x, int y) const {
    x -= x0_, y -= y0_;
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
    return cover_[std::size_t(y) * w_ + x];
}

CoverageMask CoverageMask::of(const Path& path, int cw, int ch) {
    CoverageMask m;
    std::vector<Edge> edges;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const auto& c : path.contours()) {
        for (std::size_t i = 0, n = c.size(); i < n; ++i) {
            Point a = c[i], b = c[(i + 1) % n];
            minX = std::min(minX, a.x), maxX = std::max(maxX, a.x);
            minY = std::min(minY, a.y), maxY = std::max(maxY, a.y);
            if (a.y == b.y) continue;
            if (a.y < b.y)
                edges.push_back({a.x, a.y, b.x, b.y, 1});
            else
                edges.push_back({b.x, b.y, a.x, a.y, -1});
        }
    }
    if (edges.empty()) return m;
    m.x0_ = std::clamp(int(std::floor(minX)), 0, cw);
    m.y0_ = std::clamp(int(std::floor(minY)), 0, ch);
    int x1 = std::clamp(int(std::ceil(maxX)), 0, cw), y1 = std::clamp(int(std::ceil(maxY)), 0, ch);
    m.w_ = x1 - m.x0_, m.h_ = y1 - m.y0_;
    if (m.w_ <= 0 || m.h_ <= 0) {
        m.w_ = m.h_ = 0;
        return m;
    }
    m.cover_.assign(std::size_t(m.w_) * m.h_, 0.0f);
    std::sort(edges.begin(), edges.end(), [](const Edge& a, const Edge& b) { return a.y0 < b.y0; });

    // One slot more than the width, because a span that reaches the right border has ib == w_ and
    // still writes its closing step.
    std::vector<float> diff(m.w_ + 1);
    std::vector<const Edge*> active;
    std::vector<Crossing> crossings;
    std::size_t next = 0;
    const float weight = 1.0f / kSubLines;
    const float left = float(m.x0_), right = float(x1);
    for (int row = 0; row < m.h_; ++row) {
        float* cover = &m.cover_[std::size_t(row) * m.w_];
        std::fill(diff.begin(), diff.end(), 0.0f);
        // Adds one span of a sample line. Partly covered end pixels go straight into cover, full
        // ones between them become a step up and a step down in diff. From a = 1.25 to b = 4.5,
        // pixel 1 gets 0.75 of the weight, pixel 4 gets 0.5, and the steps at 2 and 4 give pixels
        // 2 and 3 all of it.
        auto addSpan = [&](float a, float b) {
            a = std::clamp(a, left, right) - left;
            b = std::clamp(b, left, right) - left;
            if (b <= a) return;
            int ia = int(a), ib = int(b);
            if (ia == ib) {
                cover[ia] += (b - a) * weight;
                return;
            }
            cover[ia] += (ia + 1 - a) * weight;
            diff[ia + 1] += weight;
            diff[ib] -= weight;
            if (ib < m.w_) cover[ib] += (b - ib) * weight;
        };
        for (int s = 0; s < kSubLines; ++s) {
            float y = float(m.y0_ + row) + (s + 0.5f) / kSubLines;
            while (next < edges.size() && edges[next].y0 <= y) active.push_back(&edges[next++]);
            // An edge counts from y0 up to but not including y1, so a line passing exactly through
            // a corner shared by two descending edges meets one of them, not both.
            std::erase_if(active, [&](const Edge* e) { return e->y1 <= y; });
            crossings.clear();
            for (const Edge* e : active)
                if (e->y0 <= y) crossings.push_back({e->xAt(y), e->dir});
            std::sort(crossings.begin(), crossings.end(),
                      [](const Crossing& a, const Crossing& b) { return a.x < b.x; });
            int winding = 0;
            float start = 0;
            for (const Crossing& c : crossings) {
                int before = winding;
                winding += c.dir;
                if (before == 0 && winding != 0) start = c.x;
                if (before != 0 && winding == 0) addSpan(start, c.x);
            }
        }
        // The running sum turns the steps in diff back into full-pixel coverage; the cap at 1
        // absorbs rounding from the added weights.
        float run = 0;
        for (int x = 0; x < m.w_; ++x) {
            run += diff[x];
            cover[x] = std::min(cover[x] + run, 1.0f);
        }
    }
    return m;
}

CoverageMask CoverageMask::blurred(int radius, int cw, int ch) const {
    CoverageMask out;
    if (w_ == 0 || radius <= 0) return *this;
    // Two blur passes spread coverage by radius each, so the box grows by twice the radius, as far
    // as the canvas allows.
    out.x0_ = std::max(x0_ - 2 * radius, 0);
    out.y0_ = std::max(y0_ - 2 * radius, 0);
    int x1 = std::min(x0_ + w_ + 2 * radius, cw), y1 = std::min(y0_ + h_ + 2 * radius, ch);
    out.w_ = x1 - out.x0_, out.h_ = y1 - out.y0_;
    out.cover_.assign(std::size_t(out.w_) * out.h_, 0.0f);
    for (int y = 0; y < out.h_; ++y)
        for (int x = 0; x < out.w_; ++x)
            out.cover_[std::size_t(y) * out.w_ + x] = at(out.x0_ + x, out.y0_ + y);
    std::vector<float> line;
    const float norm = 1.0f / float(2 * radius + 1);
    // Box blur along rows then columns, twice: close enough to a Gaussian for a shadow.
    auto pass = [&](int count, int stride, int lines, int lineStride) {
        // The pass overwrites its own input, so the old values are kept here until the window has
        // dropped them.
        line.resize(count);
        for (int l = 0; l < lines; ++l) {
            float* p = &out.cover_[std::size_t(l) * lineStride];
            for (int i = 0; i < count; ++i) line[i] = p[std::size_t(i) * stride];
            float sum = 0;
            // Cells beyond the ends count as zero but the divisor stays 2 * radius + 1, so
            // coverage fades towards the border of the box. With radius 1 the first sum is line[0]
            // + line[1], divided by 3.
            for (int i = -radius; i <= radius; ++i) sum += (i >= 0 && i < count) ? line[i] : 0;
            for (int i = 0; i < count; ++i) {
                p[std::size_t(i) * stride] = sum * norm;
                int add = i + radius + 1, drop = i - radius;
                if (add < count) sum += line[add];
                if (drop >= 0) sum -= line[drop];
            }
        }
    };
    for (int k = 0; k < 2; ++k) {
        pass(out.w_, 1, out.h_, out.w_);
        pass(out.h_, out.w_, out.w_, 1);
    }
    return out;
}

}  // namespace tools
