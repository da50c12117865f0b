/*
 * Compares two recorded frames call by call, matching them by position in the list, to tell how
 * much of the picture has to be drawn again. between() gathers the old and new corners of each
 * differing call into one box, while onlyNudged() checks that those corners moved less than a
 * tolerance. Both give up as soon as the lists stop matching in shape.
 */
#include "platform/gles/FrameDamage.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace gles {

namespace {

using engine::DrawList;

// Starts inside out, at plus and minus infinity, so the first finite point sets all four edges.
struct Box {
    float minX = std::numeric_limits<float>::infinity(), minY = minX;
    float maxX = -std::numeric_limits<float>::infinity(), maxY = maxX;
    bool finite = true;

    void add(engine::Vec2 p) {
        // std::min and std::max keep the old edge when given a NaN, so a bad corner would leave no
        // trace in the box; the flag remembers it.
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) finite = false;
        minX = std::min(minX, p.x), minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x), maxY = std::max(maxY, p.y);
    }
    // The pixels a call of `list` at `i` may touch: a quad's four corners, a fill's rectangle.
    void add(const DrawList& list, std::size_t i) {
        const engine::DrawQuad& q = list.callAt(i);
        if (list.kindAt(i) == DrawList::Kind::Fill) {
            add({q.source.minX(), q.source.minY()});
            add({q.source.maxX(), q.source.maxY()});
            return;
        }
        for (float s : {0.0f, 1.0f})
            for (float t : {0.0f, 1.0f}) add(q.corner(s, t));
    }
};

// The same call but for where it lands.
bool sameButPlace(const engine::DrawQuad& a, const engine::DrawQuad& b) {
    return a.texture == b.texture && a.source == b.source && a.opacity == b.opacity &&
           a.color == b.color && a.flipX == b.flipX && a.flipY == b.flipY;
}

// A NaN difference fails the comparison, as does a distance equal to the tolerance.
bool near(engine::Vec2 a, engine::Vec2 b, float tolerance) {
    return std::fabs(a.x - b.x) < tolerance && std::fabs(a.y - b.y) < tolerance;
}

}  // namespace

std::optional<engine::Rect> FrameDamage::between(const DrawList& last, const DrawList& next) {
    if (last.size() != next.size()) return std::nullopt;
    Box box;
    bool any = false;
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (last.kindAt(i) != next.kindAt(i)) return std::nullopt;
        if (last.sameAt(i, next)) continue;
        DrawList::Kind kind = next.kindAt(i);
        // A changed clip can show or hide pixels of the unchanged calls inside it, which the
        // corners gathered here do not cover.
        if (kind == DrawList::Kind::PushClip || kind == DrawList::Kind::PopClip)
            return std::nullopt;
        // The old place needs repainting as well as the new one: a quad 10 wide moved from x = 0
        // to x = 5 damages 0 to 15.
        box.add(last, i);
        box.add(next, i);
        any = true;
    }
    if (!box.finite) return std::nullopt;
    if (!any) return engine::Rect{};
    return engine::Rect{box.minX, box.minY, box.maxX - box.minX, box.maxY - box.minY};
}

bool FrameDamage::onlyNudged(const DrawList& last, const DrawList& next, float tolerance) {
    if (last.size() != next.size()) return false;
    for (std::size_t i = 0; i < next.size(); ++i) {
        if (last.sameAt(i, next)) continue;
        const DrawList::Kind kind = next.kindAt(i);
        if (last.kindAt(i) != kind) return false;
        const engine::DrawQuad &a = last.callAt(i), &b = next.callAt(i);
        // A fill keeps its rectangle in source, so its two opposite corners are compared instead
        // of the transformed ones. A clip that differs falls through to the check below and is
        // refused.
        if (kind == DrawList::Kind::Fill) {
            const engine::Rect &r = a.source, &s = b.source;
            if (a.color != b.color || a.opacity != b.opacity ||
                !near({r.minX(), r.minY()}, {s.minX(), s.minY()}, tolerance) ||
                !near({r.maxX(), r.maxY()}, {s.maxX(), s.maxY()}, tolerance))
                return false;
            continue;
        }
        if (kind != DrawList::Kind::Quad || !sameButPlace(a, b)) return false;
        for (float s : {0.0f, 1.0f})
            for (float t : {0.0f, 1.0f})
                if (!near(a.corner(s, t), b.corner(s, t), tolerance)) return false;
    }
    return true;
}

}  // namespace gles
