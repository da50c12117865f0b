#pragma once

#include <optional>
#include <vector>

#include "tools/Canvas.h"
#include "tools/art/CoverageMask.h"
#include "tools/art/Paint.h"
#include "tools/art/Path.h"

namespace tools {

// Draws anti-aliased shapes onto a canvas: fills, outlines, pen lines and soft shadows,
// optionally only inside a clip shape.
class Painter {
  public:
    explicit Painter(Canvas& canvas) : canvas_(canvas) {}

    Canvas& canvas() { return canvas_; }
    int width() const { return canvas_.width(); }
    int height() const { return canvas_.height(); }

    void fill(const Path& path, const Paint& paint);
    // An outline of the given width centred on each contour of the path.
    void outline(const Path& path, float width, const Paint& paint);
    // The picture-book look: a fill with a darker rim of the given width just outside its
    // silhouette.
    void shape(const Path& path, const Paint& paint, Rgba rim, float rimWidth);
    // A pen line through the points, round ends.
    void line(const std::vector<Point>& points, float width, const Paint& paint);
    // The path blurred by radius pixels and moved by offset, in one colour.
    void shadow(const Path& path, Point offset, int radius, Rgba colour);

    // Whole-picture touches for pressed looks: darker by amount (0..1), moved by whole pixels
    // (what moves out is lost, what moves in is transparent).
    void darken(float amount);
    void shift(int dx, int dy);
    // Fades the picture out between two rows: untouched above y0, transparent below y1, so
    // a picture's lower edge melts into what lies under it.
    void fadeDown(float y0, float y1);

    // Later drawing lands only inside the clip shape, until unclip.
    void clip(const Path& path);
    void unclip() { clip_.reset(); }

  private:
    void apply(const CoverageMask& mask, const Paint& paint);
    Canvas& canvas_;
    std::optional<CoverageMask> clip_;
};

}  // namespace tools
