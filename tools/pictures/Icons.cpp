/*
 * Builds icon outlines as Path values and paints nothing, so colour and outline are up to the
 * caller. Each function takes a centre c and a size s, and works with h, half of s, so that an
 * offset of 1 h marks the edge of the icon's square. Icons of several pieces join them into one
 * Path, which lets a single paint call cover the whole icon.
 */
#include "tools/pictures/Icons.h"

namespace tools {

Path Icons::backArrow(Point c, float s) {
    float h = s / 2;
    // A curved "go back" arrow: a head pointing left and a shaft that bends down and round.
    Path p = Path::polygon({{c.x - h, c.y - h * 0.15f},
                            {c.x - h * 0.05f, c.y - h * 0.75f},
                            {c.x - h * 0.05f, c.y + h * 0.45f}},
                           s * 0.06f);
    std::vector<Point> shaft = Path::smoothLine({{c.x - h * 0.2f, c.y - h * 0.15f},
                                                 {c.x + h * 0.35f, c.y - h * 0.15f},
                                                 {c.x + h * 0.72f, c.y + h * 0.2f},
                                                 {c.x + h * 0.55f, c.y + h * 0.62f}});
    // Stroking turns the centre line into an area that can be filled along with the head. The
    // shaft starts at -0.2 h, inside the head, which ends at -0.05 h, so the two join without a
    // gap.
    p.add(Path::stroke(shaft, s * 0.22f));
    return p;
}

Path Icons::play(Point c, float s) {
    float h = s / 2;
    return Path::polygon({{c.x - h * 0.62f, c.y - h * 0.8f},
                          {c.x + h * 0.85f, c.y},
                          {c.x - h * 0.62f, c.y + h * 0.8f}},
                         s * 0.1f);
}

Path Icons::pause(Point c, float s) {
    float h = s / 2, bw = s * 0.22f;
    // Both bars are measured inward from 0.55 h. For s 100 they are 22 wide with 55 - 2 * 22 = 11
    // between them.
    Path p = Path::roundedRect(c.x - h * 0.55f, c.y - h * 0.75f, c.x - h * 0.55f + bw,
                               c.y + h * 0.75f, bw * 0.35f);
    p.add(Path::roundedRect(c.x + h * 0.55f - bw, c.y - h * 0.75f, c.x + h * 0.55f, c.y + h * 0.75f,
                            bw * 0.35f));
    return p;
}

Path Icons::musicNote(Point c, float s) {
    float h = s / 2, stem = s * 0.09f;
    // Two beamed quavers.
    Point a{c.x - h * 0.45f, c.y + h * 0.55f}, b{c.x + h * 0.5f, c.y + h * 0.4f};
    Path p = Path::ellipse(a, h * 0.3f, h * 0.22f, -20);
    p.add(Path::ellipse(b, h * 0.3f, h * 0.22f, -20));
    // The stems' right edges lie 0.24 h from the note centres, within the heads' half-length of
    // 0.3 h, so stem and head touch.
    float ax = a.x + h * 0.24f, bx = b.x + h * 0.24f;
    p.add(Path::rect(ax - stem, c.y - h * 0.6f, ax, a.y - h * 0.05f));
    p.add(Path::rect(bx - stem, c.y - h * 0.75f, bx, b.y - h * 0.05f));
    // The beam starts at the stems' tops and slopes with them; both ends are 0.3 h thick.
    p.add(Path::polygon({{ax - stem, c.y - h * 0.6f},
                         {bx, c.y - h * 0.75f},
                         {bx, c.y - h * 0.45f},
                         {ax - stem, c.y - h * 0.3f}}));
    return p;
}

Path Icons::slash(Point c, float s) {
    float h = s / 2;
    return Path::stroke({{c.x - h * 0.8f, c.y - h * 0.8f}, {c.x + h * 0.8f, c.y + h * 0.8f}},
                        s * 0.13f);
}

Path Icons::speaker(Point c, float s, int waves) {
    float h = s / 2;
    float x0 = c.x - h * 0.85f;
    Path p = Path::polygon({{x0, c.y - h * 0.28f},
                            {x0 + h * 0.35f, c.y - h * 0.28f},
                            {x0 + h * 0.8f, c.y - h * 0.7f},
                            {x0 + h * 0.8f, c.y + h * 0.7f},
                            {x0 + h * 0.35f, c.y + h * 0.28f},
                            {x0, c.y + h * 0.28f}},
                           s * 0.05f);
    Point o{x0 + h * 0.75f, c.y};
    for (int i = 0; i < waves; ++i) {
        // No waves gives the bare speaker. For s 100 the bands cover radii 22.5 to 31.5 and 40 to
        // 49; a third would reach 66.5 and leave the icon's square.
        float r = h * (0.45f + 0.35f * i);
        p.add(Path::arcBand(o, r, r + s * 0.09f, -45, 45));
    }
    return p;
}

Path Icons::openBook(Point c, float s) {
    float h = s / 2;
    Path p = Path::polygon({{c.x - h * 0.06f, c.y - h * 0.45f},
                            {c.x - h * 0.55f, c.y - h * 0.62f},
                            {c.x - h * 0.95f, c.y - h * 0.5f},
                            {c.x - h * 0.95f, c.y + h * 0.55f},
                            {c.x - h * 0.55f, c.y + h * 0.45f},
                            {c.x - h * 0.06f, c.y + h * 0.62f}},
                           s * 0.05f);
    // The right page is the left one mirrored about c; the copy is made before it is added. The
    // inner edges at 0.06 h leave a gap of 0.12 h for the spine.
    p.add(p.transformed(Transform::scaling(-1, 1, c)));
    return p;
}

Path Icons::chevron(Point c, float s, bool right) {
    // The sign d flips only the x offsets, so both directions have the same size and weight.
    float h = s / 2, d = right ? 1.0f : -1.0f;
    return Path::stroke({{c.x - d * h * 0.35f, c.y - h * 0.75f},
                         {c.x + d * h * 0.4f, c.y},
                         {c.x - d * h * 0.35f, c.y + h * 0.75f}},
                        s * 0.22f);
}

}  // namespace tools
