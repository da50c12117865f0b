#pragma once

#include <vector>

#include "tools/art/Geometry.h"

namespace tools {

// The outline of a shape as closed polygons, curves already flattened. Every contour the
// builders make runs the same way round, so shapes added together form their union; a hole
// is added with addHole, which turns its contours the other way.
class Path {
  public:
    using Contour = std::vector<Point>;

    Path& moveTo(Point p);
    Path& lineTo(Point p);
    Path& quadTo(Point control, Point p);
    Path& cubicTo(Point c1, Point c2, Point p);
    // Ends the contour being built; its direction is set to the common one.
    Path& close();

    Path& add(const Path& other);
    Path& addHole(const Path& other);
    Path transformed(const Transform& t) const;
    Path translated(float dx, float dy) const {
        return transformed(Transform::translation(dx, dy));
    }
    Path rotated(float degrees, Point about) const {
        return transformed(Transform::rotation(degrees, about));
    }

    const std::vector<Contour>& contours() const { return contours_; }
    bool empty() const { return contours_.empty(); }

    static Path ellipse(Point centre, float rx, float ry, float degrees = 0);
    static Path circle(Point centre, float r) { return ellipse(centre, r, r); }
    static Path rect(float x0, float y0, float x1, float y1);
    static Path roundedRect(float x0, float y0, float x1, float y1, float radius);
    // A polygon whose corners are rounded off by up to radius (0: sharp corners).
    static Path polygon(const std::vector<Point>& corners, float radius = 0);
    // A smooth closed curve through the points (a closed Catmull-Rom spline).
    static Path blob(const std::vector<Point>& points);
    // The area covered by a pen of the given width along the line, with round ends and
    // joins. closed joins the last point to the first.
    static Path stroke(const std::vector<Point>& line, float width, bool closed = false);
    // A smooth line through the points, for stems, tails and strokes.
    static std::vector<Point> smoothLine(const std::vector<Point>& points);
    // A closed ring sector between two radii and two angles (degrees, clockwise from +x).
    static Path arcBand(Point centre, float r0, float r1, float fromDeg, float toDeg);

  private:
    std::vector<Contour> contours_;
    Contour open_;
};

}  // namespace tools
