/*
 * Paints small shared parts straight onto the Painter, over whatever is already there, so a caller
 * paints the surface beneath them first. Positions and sizes are in picture units; a caller with a
 * nominal box scales them before the call. The parts keep nothing between calls and can be used in
 * any order.
 */
#include "tools/pictures/Details.h"

#include <cmath>

#include "tools/art/Colour.h"

namespace tools {

void Details::eye(Painter& p, Point c, float r, float lookX, float lookY) {
    p.shape(Path::ellipse(c, r, r * 1.1f), {255, 255, 255, 255}, Colour::hex(0x3A3030),
            std::max(1.0f, r * 0.18f));
    // A look of 1 moves the pupil 0.35 r; with its radius of 0.58 r it reaches 0.93 r, still
    // inside the white. Larger values push it over the rim.
    Point pupil{c.x + lookX * r * 0.35f, c.y + lookY * r * 0.35f};
    p.fill(Path::circle(pupil, r * 0.58f), Colour::hex(0x2B2424));
    p.fill(Path::circle({pupil.x + r * 0.2f, pupil.y - r * 0.22f}, r * 0.22f),
           {255, 255, 255, 255});
}

void Details::closedEye(Painter& p, Point c, float r, Rgba ink) {
    p.line(Path::smoothLine({{c.x - r, c.y}, {c.x, c.y + r * 0.6f}, {c.x + r, c.y}}),
           std::max(1.2f, r * 0.35f), ink);
}

void Details::smile(Painter& p, Point c, float width, float depth, float pen, Rgba ink) {
    p.line(Path::smoothLine({{c.x - width / 2, c.y}, {c.x, c.y + depth}, {c.x + width / 2, c.y}}),
           pen, ink);
}

void Details::cheek(Painter& p, Point c, float r) {
    p.fill(Path::ellipse(c, r, r * 0.7f),
           Paint::radial(c, r, {255, 130, 140, 150}, {255, 130, 140, 0}));
}

void Details::daisy(Painter& p, Point c, float r, Rgba petals, Rgba heart) {
    Path petalRing;
    for (int i = 0; i < 6; ++i) {
        float a = 60.0f * i;
        float rad = a * std::numbers::pi_v<float> / 180;
        petalRing.add(
            Path::ellipse({c.x + std::cos(rad) * r * 0.55f, c.y + std::sin(rad) * r * 0.55f},
                          r * 0.5f, r * 0.3f, a));
    }
    p.shape(petalRing, petals, Colour::alpha(Colour::shade(petals, 0.35f), 200),
            std::max(0.8f, r * 0.12f));
    p.fill(Path::circle(c, r * 0.33f), heart);
}

void Details::tuft(Painter& p, Point b, float h, Rgba colour) {
    Path blades;
    for (int i = -2; i <= 2; ++i) {
        float lean = float(i) * h * 0.22f;
        float half = h * 0.09f;
        blades.add(
            Path::polygon({{b.x + i * h * 0.12f - half, b.y},
                           {b.x + i * h * 0.12f + lean, b.y - h * (1.0f - 0.12f * std::abs(i))},
                           {b.x + i * h * 0.12f + half, b.y}},
                          0.5f));
    }
    p.fill(blades, colour);
}

void Details::groundShadow(Painter& p, Point c, float rx) {
    p.fill(Path::ellipse(c, rx, rx * 0.17f),
           Paint::radial(c, rx, {40, 70, 30, 70}, {40, 70, 30, 0}));
}

}  // namespace tools
