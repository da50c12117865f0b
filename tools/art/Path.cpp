/*
 * Builds shapes as closed contours of straight pieces. Points gather in an open contour, curves
 * are flattened into it as they arrive, and close() turns it to one common direction and stores
 * it. That direction is what lets a non-zero fill treat added contours as a union and reversed
 * ones as holes. The ready-made shapes and strokes are assembled from these same steps, so they
 * keep the rule without further work.
 */
#include "tools/art/Path.h"

#include <algorithm>
#include <cmath>

namespace tools {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Shoelace sum. With y pointing down, a positive result means clockwise on screen: (0, 0), (1, 0),
// (1, 1), (0, 1) gives 1.
float signedArea(const Path::Contour& c) {
    float area = 0;
    for (std::size_t i = 0, n = c.size(); i < n; ++i) {
        const Point& p = c[i];
        const Point& q = c[(i + 1) % n];
        area += p.x * q.y - q.x * p.y;
    }
    return area / 2;
}

// Enough straight pieces that a curve of this rough length looks smooth.
int piecesFor(float length) {
    // A length of 100 gives 40 pieces; anything under 10 still gets 4, and from 240 on it stays at
    // 96.
    return std::clamp(int(length / 2.5f), 4, 96);
}

}  // namespace

Path& Path::moveTo(Point p) {
    close();
    open_.push_back(p);
    return *this;
}

Path& Path::lineTo(Point p) {
    // A point equal to the last one is dropped, so no zero-length piece arises between neighbours.
    if (open_.empty() || open_.back().x != p.x || open_.back().y != p.y) open_.push_back(p);
    return *this;
}

Path& Path::quadTo(Point control, Point p) {
    // With nothing open there is no current point, so the curve starts from its control point
    // instead.
    Point s = open_.empty() ? control : open_.back();
    int n = piecesFor((control - s).length() + (p - control).length());
    for (int i = 1; i <= n; ++i) {
        float t = float(i) / n;
        lineTo(lerp(lerp(s, control, t), lerp(control, p, t), t));
    }
    return *this;
}

Path& Path::cubicTo(Point c1, Point c2, Point p) {
    Point s = open_.empty() ? c1 : open_.back();
    int n = piecesFor((c1 - s).length() + (c2 - c1).length() + (p - c2).length());
    // Starts at 1 because the point for t = 0 is already the last one in open_.
    for (int i = 1; i <= n; ++i) {
        float t = float(i) / n, u = 1 - t;
        lineTo(s * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p * (t * t * t));
    }
    return *this;
}

Path& Path::close() {
    // Fewer than three points enclose nothing and are thrown away. The others are stored with
    // positive area, which addHole relies on when it reverses them.
    if (open_.size() >= 3) {
        if (signedArea(open_) < 0) std::reverse(open_.begin(), open_.end());
        contours_.push_back(std::move(open_));
    }
    open_.clear();
    return *this;
}

Path& Path::add(const Path& other) {
    // Stores the contour still being drawn before the others follow. Of the other path just the
    // closed contours are copied, not its open points.
    close();
    contours_.insert(contours_.end(), other.contours_.begin(), other.contours_.end());
    return *this;
}

Path& Path::addHole(const Path& other) {
    close();
    for (Contour c : other.contours_) {
        // Reversed, the contour counts -1 where the shape around it counts +1, so the winding is 0
        // inside and stays unfilled. A hole within the other path turns solid in the same way.
        std::reverse(c.begin(), c.end());
        contours_.push_back(std::move(c));
    }
    return *this;
}

Path Path::transformed(const Transform& t) const {
    Path out;
    for (const Contour& c : contours_) {
        Contour m;
        m.reserve(c.size());
        for (Point p : c) m.push_back(t.apply(p));
        // A mirroring map turns contours round; keep every one as it was relative to the rest.
        bool turned = (signedArea(m) < 0) != (signedArea(c) < 0);
        if (turned) std::reverse(m.begin(), m.end());
        out.contours_.push_back(std::move(m));
    }
    return out;
}

Path Path::ellipse(Point centre, float rx, float ry, float degrees) {
    Path p;
    // Pieces of about 2 pixels along the circle of the larger radius: a radius of 20 gives 62.
    int n = std::clamp(int(2 * kPi * std::max(rx, ry) / 2.0f), 12, 160);
    float rot = degrees * kPi / 180, cs = std::cos(rot), sn = std::sin(rot);
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        float x = rx * std::cos(a), y = ry * std::sin(a);
        p.lineTo({centre.x + x * cs - y * sn, centre.y + x * sn + y * cs});
    }
    return p.close();
}

Path Path::rect(float x0, float y0, float x1, float y1) {
    Path p;
    p.moveTo({x0, y0}).lineTo({x1, y0}).lineTo({x1, y1}).lineTo({x0, y1});
    return p.close();
}

Path Path::roundedRect(float x0, float y0, float x1, float y1, float radius) {
    return polygon({{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, radius);
}

Path Path::polygon(const std::vector<Point>& corners, float radius) {
    Path p;
    const std::size_t n = corners.size();
    if (n < 3) return p;
    for (std::size_t i = 0; i < n; ++i) {
        Point prev = corners[(i + n - 1) % n], cur = corners[i], next = corners[(i + 1) % n];
        float lin = (cur - prev).length(), lout = (next - cur).length();
        // Limited to half of either side, so the roundings of neighbouring corners cannot overlap:
        // a side of 10 turns a radius of 8 into 5.
        float r = std::min({radius, lin / 2, lout / 2});
        if (r <= 0.01f || lin == 0 || lout == 0) {
            p.lineTo(cur);
            continue;
        }
        // A circular-looking corner: a cubic from the edge points with controls 0.55 r in.
        Point a = cur + (prev - cur) * (r / lin), b = cur + (next - cur) * (r / lout);
        p.lineTo(a);
        p.cubicTo(lerp(a, cur, 0.55f), lerp(b, cur, 0.55f), b);
    }
    return p.close();
}

Path Path::blob(const std::vector<Point>& pts) {
    Path p;
    const std::size_t n = pts.size();
    if (n < 3) return p;
    p.moveTo(pts[0]);
    for (std::size_t i = 0; i < n; ++i) {
        Point p0 = pts[(i + n - 1) % n], p1 = pts[i], p2 = pts[(i + 1) % n], p3 = pts[(i + 2) % n];
        // A Catmull-Rom segment written as a cubic: the tangent at a point follows the chord
        // between its two neighbours, so the curve passes through the given points and joins
        // smoothly. Indices wrap round to close the loop.
        p.cubicTo(p1 + (p2 - p0) * (1.0f / 6), p2 - (p3 - p1) * (1.0f / 6), p2);
    }
    return p.close();
}

std::vector<Point> Path::smoothLine(const std::vector<Point>& pts) {
    if (pts.size() < 3) return pts;
    Path p;
    p.moveTo(pts[0]);
    for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
        // At either end the missing neighbour is replaced by the end point itself, so the curve
        // starts and stops exactly on the given points.
        Point p0 = pts[i == 0 ? 0 : i - 1], p1 = pts[i], p2 = pts[i + 1];
        Point p3 = pts[std::min(i + 2, pts.size() - 1)];
        p.cubicTo(p1 + (p2 - p0) * (1.0f / 6), p2 - (p3 - p1) * (1.0f / 6), p2);
    }
    // The path is not closed, so the flattened points are still in open_ in drawing order.
    return p.open_;
}

Path Path::stroke(const std::vector<Point>& line, float width, bool closed) {
    Path out;
    const float hw = width / 2;
    const std::size_t n = line.size();
    if (n == 0 || hw <= 0) return out;
    // Round joins as small discs; a few pieces are enough at these sizes.
    auto disc = [&](Point c) {
        Path d;
        int pieces = std::clamp(int(hw * 3), 8, 32);
        for (int i = 0; i < pieces; ++i) {
            float a = 2 * kPi * i / pieces;
            d.lineTo({c.x + hw * std::cos(a), c.y + hw * std::sin(a)});
        }
        out.add(d.close());
    };
    std::size_t segments = closed ? n : n - 1;
    for (std::size_t i = 0; i < segments; ++i) {
        Point a = line[i], b = line[(i + 1) % n];
        Point d = b - a;
        float len = d.length();
        // Also keeps the division by len below away from zero when points coincide.
        if (len < 1e-4f) continue;
        Point nrm{-d.y / len * hw, d.x / len * hw};
        Path q;
        // Each segment is a rectangle hw to either side of the line. close() gives them all the
        // same direction, so overlaps with neighbours and discs add up instead of cancelling.
        q.moveTo(a + nrm).lineTo(b + nrm).lineTo(b - nrm).lineTo(a - nrm);
        out.add(q.close());
    }
    // Joins only where the line turns enough to leave a gap; ends always.
    for (std::size_t i = 0; i < n; ++i) {
        bool end = !closed && (i == 0 || i + 1 == n);
        if (!end) {
            Point a = line[(i + n - 1) % n], b = line[i], c = line[(i + 1) % n];
            Point u = b - a, v = c - b;
            float lu = u.length(), lv = v.length();
            if (lu > 1e-4f && lv > 1e-4f) {
                float cosTurn = (u.x * v.x + u.y * v.y) / (lu * lv);
                float sinTurn = std::fabs(u.x * v.y - u.y * v.x) / (lu * lv);
                // Below a fraction of a pixel of gap, the quads already meet.
                if (cosTurn > 0 && hw * sinTurn < 0.15f) continue;
            }
        }
        disc(line[i]);
    }
    if (n == 1) disc(line[0]);
    return out;
}

Path Path::arcBand(Point centre, float r0, float r1, float fromDeg, float toDeg) {
    Path p;
    float a0 = fromDeg * kPi / 180, a1 = toDeg * kPi / 180;
    // Counted on the outer arc: 90 degrees at r1 = 50 is about 78.5 pixels long and gives 31
    // pieces.
    int n = std::clamp(int(std::fabs(a1 - a0) * r1 / 2.5f), 3, 128);
    for (int i = 0; i <= n; ++i) {
        float a = a0 + (a1 - a0) * i / n;
        p.lineTo({centre.x + r1 * std::cos(a), centre.y + r1 * std::sin(a)});
    }
    // The inner arc runs backwards so that the outline does not cross itself. With r0 = 0 its
    // points all fall on the centre, lineTo keeps one of them, and the band becomes a pie slice.
    for (int i = n; i >= 0; --i) {
        float a = a0 + (a1 - a0) * i / n;
        p.lineTo({centre.x + r0 * std::cos(a), centre.y + r0 * std::sin(a)});
    }
    return p.close();
}

}  // namespace tools
