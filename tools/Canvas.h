#pragma once

#include <cstdint>
#include <vector>

namespace tools {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// An RGBA picture in memory, rows top to bottom, with the few soft-edged shapes the demo
// pack needs. Shapes blend over what is there, so a transparent canvas stays transparent
// outside them.
class Canvas {
  public:
    Canvas(int width, int height, Rgba fill = {});

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    Rgba at(int x, int y) const;

    // Source-over blend of c, weighted by coverage 0..1; outside the canvas does nothing.
    void blend(int x, int y, Rgba c, float coverage = 1.0f);
    // Replaces a pixel outright; outside the canvas does nothing.
    void set(int x, int y, Rgba c);
    void fillRect(int x, int y, int w, int h, Rgba c);
    // Box from (x0, y0) to (x1, y1) in pixel-edge coordinates, corners rounded by radius.
    void fillRoundedRect(float x0, float y0, float x1, float y1, float radius, Rgba c);
    void fillCircle(float cx, float cy, float radius, Rgba c);

  private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace tools
