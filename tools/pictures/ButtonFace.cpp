/*
 * Paints button faces in layers, back to front: shadow, shaded face with rim, then gloss. The
 * shadow is placed from the resting position and the face is moved by press() afterwards, so a
 * pressed face sinks towards its shadow. Callers draw the symbol last and must shift it by the
 * same press() amount.
 */
#include "tools/pictures/ButtonFace.h"

#include <algorithm>

#include "tools/art/Colour.h"

namespace tools {

void ButtonFace::disc(Painter& p, Point c, float r, Rgba colour, bool pressed) {
    // The size is the diameter: a radius of 50 sinks by 4 pixels, and small discs by at least 2.
    float dy = press(pressed, 2 * r);
    Rgba base = pressed ? Colour::shade(colour, 0.22f) : colour;
    p.shadow(Path::circle({c.x, c.y + (pressed ? 1.0f : 3.0f)}, r), {}, pressed ? 1 : 2,
             {40, 50, 60, 90});
    c.y += dy;
    Path face = Path::circle(c, r - 1);
    p.shape(face,
            Paint::linear({c.x, c.y - r}, Colour::shade(base, -0.35f), {c.x, c.y + r},
                          Colour::shade(base, 0.12f)),
            Colour::shade(base, 0.45f), 2.0f);
    // Gloss across the upper half, fading downwards.
    Path gloss = Path::ellipse({c.x, c.y - r * 0.45f}, r * 0.68f, r * 0.4f);
    // The gradient ends match the ellipse, which spans 0.45r ± 0.4r above the centre, that is
    // 0.85r to 0.05r.
    p.fill(gloss, Paint::linear({c.x, c.y - r * 0.85f},
                                Rgba{255, 255, 255, std::uint8_t(pressed ? 110 : 170)},
                                {c.x, c.y - r * 0.05f}, {255, 255, 255, 0}));
}

void ButtonFace::pill(Painter& p, float x0, float y0, float x1, float y1, Rgba colour,
                      bool pressed) {
    float dy = press(pressed, y1 - y0), r = (y1 - y0) / 2;
    Rgba base = pressed ? Colour::shade(colour, 0.22f) : colour;
    p.shadow(Path::roundedRect(x0, y0 + (pressed ? 1.0f : 3.0f), x1, y1, r), {}, pressed ? 1 : 2,
             {40, 50, 60, 90});
    // Both edges move, so the height, and with it r, still holds.
    y0 += dy, y1 += dy;
    Path face = Path::roundedRect(x0 + 1, y0 + 1, x1 - 1, y1 - 1, r - 1);
    p.shape(
        face,
        Paint::linear({x0, y0}, Colour::shade(base, -0.35f), {x0, y1}, Colour::shade(base, 0.12f)),
        Colour::shade(base, 0.45f), 2.0f);
    Path gloss =
        Path::roundedRect(x0 + r * 0.5f, y0 + 4, x1 - r * 0.5f, y0 + (y1 - y0) * 0.48f, r * 0.5f);
    p.fill(gloss, Paint::linear({x0, y0}, Rgba{255, 255, 255, std::uint8_t(pressed ? 100 : 160)},
                                {x0, y0 + (y1 - y0) * 0.5f}, {255, 255, 255, 10}));
}

void ButtonFace::symbol(Painter& p, const Path& icon, Rgba ink) {
    // The shadow goes first so that the ink covers it.
    p.shadow(icon, {0, 1.5f}, 1, {30, 40, 50, 110});
    p.fill(icon, ink);
}

}  // namespace tools
