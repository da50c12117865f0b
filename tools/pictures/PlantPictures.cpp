/*
 * Draws trees, bushes, flowers, reeds and other plants as layered vector shapes, laid out mostly
 * as fractions of the picture's width and height, with y growing downward. The public methods each
 * paint one picture from back to front, so the order of the calls decides what hides what. Shared
 * helpers build trunks, crowns, leaves and tulip cups. Pictures with irregularities take one
 * generator from the spec, seeded by the picture's name, and pass it on by reference; adding,
 * dropping or reordering a draw changes everything drawn from it afterwards. A clip set for inner
 * shading is lifted again before anything that may cross the outline.
 */
#include "tools/pictures/PlantPictures.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Colour.h"
#include "tools/pictures/Details.h"

namespace tools {

namespace {

// Only willow() needs this, to turn the radians of atan2 into the degrees that leafShape() takes.
constexpr float kPi = std::numbers::pi_v<float>;
constexpr Rgba kBark = Colour::hex(0x9A6A44);
constexpr Rgba kLeafGreen = Colour::hex(0x8CCB64);
constexpr Rgba kStem = Colour::hex(0x5E9F45);

// A tapering trunk from the ground up to the crown, with two short boughs.
void trunk(Painter& p, Point foot, float height, float width) {
    // Height is subtracted because y grows downward, so the top has the smaller y.
    Point top{foot.x, foot.y - height};
    // The trunk is twice as wide at the foot as at the top: a width of 20 gives 24 pixels below
    // and 12 above.
    Path t = Path::polygon({{foot.x - width * 0.6f, foot.y},
                            {top.x - width * 0.3f, top.y},
                            {top.x + width * 0.3f, top.y},
                            {foot.x + width * 0.6f, foot.y}},
                           width * 0.2f);
    // The boughs join the trunk's own path, so a single shape call paints them with the same
    // gradient and rim.
    t.add(Path::stroke(Path::smoothLine({{foot.x, foot.y - height * 0.5f},
                                         {foot.x - width * 0.8f, top.y + height * 0.1f},
                                         {foot.x - width * 1.5f, top.y}}),
                       width * 0.3f));
    t.add(Path::stroke(Path::smoothLine({{foot.x, foot.y - height * 0.6f},
                                         {foot.x + width * 0.9f, top.y + height * 0.05f},
                                         {foot.x + width * 1.4f, top.y - height * 0.05f}}),
                       width * 0.26f));
    // Both gradient points have y 0, so the colour changes only from left to right, across one
    // width to either side of the foot.
    p.shape(t,
            Paint::linear({foot.x - width, 0}, Colour::shade(kBark, -0.15f), {foot.x + width, 0},
                          Colour::shade(kBark, 0.2f)),
            Colour::shade(kBark, 0.5f), 2);
}

// A round leafy crown made of overlapping puffs.
Path crownShape(Point c, float rx, float ry, SeededRandom& rnd) {
    // The puff size follows the shorter radius. With rx 100 and ry 80, r is 44: the core ellipse
    // is 73.6 by 53.6, and the puffs sit on an ellipse of 56 by 36 with radii from 39.6 to 48.4. A
    // puff can thus reach 104.4 sideways, a tenth of r beyond rx, so callers need a little room
    // around the crown.
    float r = std::min(rx, ry) * 0.55f;
    Path crown = Path::ellipse(c, rx - r * 0.6f, ry - r * 0.6f);
    const int n = 8;
    for (int i = 0; i < n; ++i) {
        // The puffs stand 45 degrees apart and shift by at most 10, so neighbours stay at least 25
        // degrees apart and the ring keeps no large gap.
        float a = 360.0f * i / n + rnd.range(-10, 10);
        // The point lies on a unit circle round c; taking c away again leaves a bare direction,
        // which is then stretched separately in x and y to follow the ellipse.
        Point q = polar(c, 1, a);
        crown.add(Path::circle({c.x + (rx - r) * (q.x - c.x), c.y + (ry - r) * (q.y - c.y)},
                               r * rnd.range(0.9f, 1.1f)));
    }
    return crown;
}

// Takes 31 numbers from rnd without fruit and 43 with it: 16 for the outline, 15 for the inner
// arcs and 12 for the fruit. Whatever the caller draws next from the same generator depends on
// that count.
void crown(Painter& p, Point c, float rx, float ry, Rgba leaf, Rgba fruit, SeededRandom& rnd) {
    Path shape = crownShape(c, rx, ry, rnd);
    p.shadow(shape, {2, 4}, 3, {40, 80, 30, 60});
    p.shape(shape,
            Paint::linear({c.x - rx * 0.5f, c.y - ry}, Colour::shade(leaf, -0.2f),
                          {c.x + rx * 0.4f, c.y + ry}, Colour::shade(leaf, 0.22f)),
            Colour::shade(leaf, 0.5f), 2.2f);
    // The arcs are placed towards the upper left and may cross the rim; the clip cuts them off at
    // the crown's edge.
    p.clip(shape);
    for (int i = 0; i < 5; ++i) {
        Point q{c.x + rnd.range(-0.6f, 0.3f) * rx, c.y + rnd.range(-0.7f, 0.1f) * ry};
        float r = std::min(rx, ry) * rnd.range(0.2f, 0.3f);
        p.fill(Path::arcBand(q, r * 0.7f, r, 190, 300),
               Colour::alpha(Colour::shade(leaf, -0.45f), 170));
    }
    p.unclip();
    // A fruit colour with zero alpha means no fruit. The return has to stay after unclip(), or the
    // clip would still hold for the caller's later drawing.
    if (fruit.a == 0) return;
    for (int i = 0; i < 6; ++i) {
        Point q = polar(c, 1, rnd.range(0, 360));
        // Fruit keeps between 0.2 and 0.75 of the way to the rim, so it neither gathers in the
        // middle nor hangs over the edge.
        float k = rnd.range(0.2f, 0.75f);
        Point f{c.x + (q.x - c.x) * rx * k, c.y + (q.y - c.y) * ry * k};
        float r = std::max(2.5f, std::min(rx, ry) * 0.08f);
        p.shape(Path::circle(f, r), fruit, Colour::shade(fruit, 0.4f), 1);
        p.fill(Path::circle({f.x - r * 0.3f, f.y - r * 0.3f}, r * 0.3f), {255, 255, 255, 170});
    }
}

// The crown is painted last to hide the top of the trunk. At a height of 200 the trunk ends at y
// 95, while the crown reaches down to about 152, so its join with the boughs stays covered.
void roundTree(Painter& p, const PictureSpec& s, Rgba leaf, Rgba fruit) {
    const float w = s.w(), h = s.h();
    SeededRandom rnd = s.random();
    Details::groundShadow(p, {w / 2, h - 6}, w * 0.3f);
    trunk(p, {w / 2, h - 5}, h * 0.5f, std::max(8.0f, w * 0.08f));
    crown(p, {w / 2, h * 0.4f}, w * 0.46f, h * 0.36f, leaf, fruit, rnd);
}

// A leaf shape pointing along the given direction, from its base.
Path leafShape(Point base, float length, float width, float degrees) {
    // The leaf is drawn along the x axis from the origin. The control points lie up to width off
    // the axis, but the curve reaches only about 0.68 of that, so a width of 10 gives a leaf some
    // 13.5 pixels across.
    Path l;
    l.moveTo({0, 0})
        .cubicTo({length * 0.3f, -width}, {length * 0.75f, -width * 0.8f}, {length, 0})
        .cubicTo({length * 0.75f, width * 0.8f}, {length * 0.3f, width}, {0, 0})
        .close();
    // Rotation has to come before the move: the other way round, the leaf would swing about the
    // picture's origin instead of its own base.
    return l.transformed(Transform::rotation(degrees).then(Transform::translation(base.x, base.y)));
}

// Despite its name, top is the middle of the cup: a size of 20 spans from 9 pixels above it to 9
// below. Stems that end there are therefore painted first and hidden by the cup.
void tulip(Painter& p, Point top, float size, Rgba petal) {
    Path cup;
    cup.moveTo({top.x - size * 0.5f, top.y - size * 0.35f});
    cup.lineTo({top.x - size * 0.25f, top.y - size * 0.1f});
    cup.lineTo({top.x, top.y - size * 0.45f});
    cup.lineTo({top.x + size * 0.25f, top.y - size * 0.1f});
    cup.lineTo({top.x + size * 0.5f, top.y - size * 0.35f});
    cup.cubicTo({top.x + size * 0.55f, top.y + size * 0.3f},
                {top.x + size * 0.2f, top.y + size * 0.45f}, {top.x, top.y + size * 0.45f});
    // The last curve ends at the first point of the zigzag rim, so close() adds no visible edge.
    cup.cubicTo({top.x - size * 0.2f, top.y + size * 0.45f},
                {top.x - size * 0.55f, top.y + size * 0.3f},
                {top.x - size * 0.5f, top.y - size * 0.35f});
    cup.close();
    p.shape(cup,
            Paint::linear({0, top.y - size * 0.4f}, Colour::shade(petal, -0.25f),
                          {0, top.y + size * 0.4f}, petal),
            Colour::shade(petal, 0.45f), 1.5f);
}

}  // namespace

void PlantPictures::tree(Painter& p, const PictureSpec& s) {
    const Rgba fruits[] = {Colour::hex(0xE8584A), Colour::hex(0xFFB3C7), Colour::hex(0xFFD24D)};
    // Number 18 takes the first colour and 19 the second. Frames of one number share the fruit
    // colour, but their crowns differ, since the generator is seeded from the whole name.
    roundTree(p, s, kLeafGreen, fruits[s.number % 3]);
}

void PlantPictures::shadyTree(Painter& p, const PictureSpec& s) {
    // Deep green and without fruit: its crown reaches up behind the passage text.
    roundTree(p, s, Colour::hex(0x2A6229), {0, 0, 0, 0});
}

void PlantPictures::autumnTree(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    // One generator runs through both crowns and then the loose leaves, so a change to the rear
    // crown also reshapes the front one and moves the leaves.
    SeededRandom rnd = s.random();
    // A wide tree on a little rise, with a second, smaller one behind.
    crown(p, {w * 0.75f, h * 0.42f}, w * 0.17f, h * 0.3f, Colour::hex(0xF2C14E), {0, 0, 0, 0}, rnd);
    trunk(p, {w * 0.42f, h - 8}, h * 0.5f, std::max(10.0f, w * 0.04f));
    crown(p, {w * 0.42f, h * 0.38f}, w * 0.3f, h * 0.34f, Colour::hex(0xF0A040),
          Colour::hex(0xD9553A), rnd);
    // Painted after the trunk to bury its foot: at a height of 200 the rise begins at y 184 and
    // the trunk ends at 192.
    p.fill(Path::ellipse({w / 2, h - 2}, w * 0.5f, h * 0.07f), Colour::hex(0xA8CF7C));
    for (int i = 0; i < 4; ++i) {
        Point q{rnd.range(w * 0.1f, w * 0.9f), rnd.range(h * 0.7f, h * 0.95f)};
        p.shape(leafShape(q, 10, 4, rnd.range(0, 360)), Colour::hex(0xE07A32),
                Colour::hex(0xA04E22), 1);
    }
}

void PlantPictures::poplar(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    SeededRandom rnd = s.random();
    Details::groundShadow(p, {w / 2, h - 5}, w * 0.35f);
    // The trunk runs up to 0.3 of the height, well behind the foliage, which ends at 0.8; just the
    // lowest part shows.
    p.shape(
        Path::polygon(
            {{w / 2 - 5, h - 4}, {w / 2 - 2, h * 0.3f}, {w / 2 + 2, h * 0.3f}, {w / 2 + 5, h - 4}},
            2),
        kBark, Colour::shade(kBark, 0.5f), 1.5f);
    // The wide lower ellipse and the narrower upper one overlap into a tall body from 0.02 to 0.8
    // of the height. The gradient below ends at the same 0.8.
    Path body = Path::ellipse({w / 2, h * 0.42f}, w * 0.4f, h * 0.38f);
    body.add(Path::ellipse({w / 2, h * 0.22f}, w * 0.3f, h * 0.2f));
    const Rgba gold = Colour::hex(0xF4C24A);
    p.shape(
        body,
        Paint::linear({0, 0}, Colour::shade(gold, -0.2f), {0, h * 0.8f}, Colour::shade(gold, 0.2f)),
        Colour::shade(gold, 0.5f), 2);
    p.clip(body);
    for (int i = 0; i < 6; ++i) {
        // Six rows, from 0.12 to 0.67 of the height. The sideways shift is in fixed pixels, so on
        // narrow pictures the clip has more to cut away.
        float y = h * (0.12f + 0.11f * i);
        p.fill(Path::arcBand({w / 2 + rnd.range(-6, 6), y}, w * 0.15f, w * 0.22f, 200, 330),
               Colour::alpha(Colour::shade(gold, -0.5f), 160));
    }
    p.unclip();
}

void PlantPictures::pine(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    SeededRandom rnd = s.random();
    // A crooked trunk, then flat pads of needles along it in the old painting manner.
    std::vector<Point> spine = Path::smoothLine(
        {{w * 0.5f, h - 4}, {w * 0.42f, h * 0.7f}, {w * 0.58f, h * 0.42f}, {w * 0.46f, h * 0.12f}});
    // Trunk and both boughs become one path before painting, so they share one fill and rim.
    Path bark = Path::stroke(spine, std::max(8.0f, w * 0.08f));
    bark.add(Path::stroke(
        Path::smoothLine({{w * 0.52f, h * 0.55f}, {w * 0.75f, h * 0.45f}, {w * 0.88f, h * 0.5f}}),
        5));
    bark.add(Path::stroke(
        Path::smoothLine({{w * 0.48f, h * 0.35f}, {w * 0.28f, h * 0.28f}, {w * 0.14f, h * 0.32f}}),
        5));
    p.shape(bark, kBark, Colour::shade(kBark, 0.5f), 1.8f);
    const Rgba needles = Colour::hex(0x4F9E63);
    // The pads are placed by hand to suit the bark: the first sits exactly on the trunk's upper
    // end, the second and third on the left and right boughs. If the bark's points move, these
    // have to move too.
    Point pads[] = {{w * 0.46f, h * 0.12f}, {w * 0.2f, h * 0.28f}, {w * 0.8f, h * 0.44f},
                    {w * 0.55f, h * 0.3f},  {w * 0.3f, h * 0.55f}, {w * 0.7f, h * 0.65f}};
    for (Point c : pads) {
        // Only the pad's width varies; its height is fixed, which keeps the pads flat.
        float rx = w * rnd.range(0.17f, 0.22f), ry = h * 0.065f;
        Path pad = Path::ellipse(c, rx, ry);
        pad.add(Path::ellipse({c.x - rx * 0.45f, c.y + ry * 0.3f}, rx * 0.6f, ry * 0.8f));
        pad.add(Path::ellipse({c.x + rx * 0.5f, c.y + ry * 0.35f}, rx * 0.55f, ry * 0.75f));
        p.shape(pad,
                Paint::linear({0, c.y - ry}, Colour::shade(needles, -0.25f), {0, c.y + ry},
                              Colour::shade(needles, 0.2f)),
                Colour::shade(needles, 0.5f), 1.8f);
        // Five needle strokes spread slightly towards the bottom: with rx 20 the outermost start
        // 12 pixels from the middle and end 13.6 from it.
        for (int k = -2; k <= 2; ++k)
            p.line(
                {{c.x + k * rx * 0.3f, c.y - ry * 0.2f}, {c.x + k * rx * 0.34f, c.y + ry * 0.6f}},
                1.2f, Colour::alpha(Colour::shade(needles, 0.45f), 150));
    }
}

void PlantPictures::bushes(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    SeededRandom rnd = s.random();
    const Rgba greens[] = {Colour::hex(0x7CC35C), Colour::hex(0x92D06C), Colour::hex(0x6AB356)};
    const Rgba berries[] = {Colour::hex(0xE8584A), Colour::hex(0xFFFFFF), Colour::hex(0xFFB3C7)};
    // Wide pictures get more bushes: 300 by 100 gives 3.9, cut to 3. The lower limit of two also
    // keeps rx at or below 0.31 of the width, so the bounds of the clamp on cx stay in order for
    // pictures from 22 pixels wide.
    int n = std::clamp(int(w / h * 1.3f), 2, 5);
    for (int i = 0; i < n; ++i) {
        float t = (i + 0.5f) / n;
        // The radius exceeds half a slot, so neighbours overlap into a hedge: at width 300 with
        // three bushes, each is 124 wide while the slots are 100 apart.
        float rx = w / n * 0.62f, ry = h * rnd.range(0.34f, 0.44f);
        // The outer bushes stay inside the picture, rim and all.
        float cx = std::clamp(w * t + rnd.range(-4, 4), rx + 4, w - rx - 4);
        Point c{cx, h - ry - 3};
        // This base ellipse ends at c.y + ry, which is 3 pixels above the bottom edge; the middle
        // puff reaches up to c.y - ry.
        Path bush = Path::ellipse({c.x, c.y + ry * 0.3f}, rx, ry * 0.7f);
        for (int k = -1; k <= 1; ++k)
            bush.add(Path::circle({c.x + k * rx * 0.5f, c.y - (k == 0 ? ry * 0.2f : 0)},
                                  ry * (k == 0 ? 0.8f : 0.62f)));
        // Squashes a bush that would come too near the top edge, anchored at its foot so that it
        // stays on the ground. At height 100 an ry of 44 needs 96.8 of the 96 allowed and is
        // scaled by 0.99; an ry of 40 needs 88 and is left alone.
        bush = bush.transformed(
            Transform::scaling(1, std::min(1.0f, (h - 4) / (2 * ry + ry * 0.2f)), {c.x, h - 3}));
        Rgba g = greens[(i + s.number) % 3];
        p.shape(
            bush,
            Paint::linear({0, c.y - ry}, Colour::shade(g, -0.2f), {0, h}, Colour::shade(g, 0.2f)),
            Colour::shade(g, 0.5f), 2);
        // The same index as for the green, so each green keeps its own berry colour from picture
        // to picture.
        Rgba b = berries[(s.number + i) % 3];
        for (int k = 0; k < 4; ++k) {
            Point q{c.x + rnd.range(-0.6f, 0.6f) * rx, c.y + rnd.range(-0.3f, 0.5f) * ry};
            p.shape(Path::circle(q, std::max(2.0f, h * 0.035f)), b, Colour::shade(b, 0.4f), 0.8f);
        }
    }
}

void PlantPictures::flowers(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    SeededRandom rnd = s.random();
    const Rgba colours[] = {Colour::hex(0xFF8FA8), Colour::hex(0xFFD24D), Colour::hex(0xB59CFF),
                            Colour::hex(0xFF9F5A)};
    // About one flower for every 28 pixels, but at least three: width 140 gives five, width 60
    // gives three rather than two.
    int n = std::max(3, int(w / 28));
    for (int i = 0; i < n; ++i) {
        float x = w * (i + 0.5f) / n + rnd.range(-5, 5);
        float top = h * rnd.range(0.2f, 0.45f);
        Point head{x + rnd.range(-6, 6), top};
        p.line(Path::smoothLine({{x, h - 4}, {x + (head.x - x) * 0.3f, (h + top) / 2}, head}), 2.5f,
               kStem);
        // Negative angles point upward here, so odd flowers have their leaf up to the right and
        // even ones up to the left.
        p.shape(leafShape({x, h * 0.8f}, h * 0.22f, h * 0.06f, i % 2 ? -40.0f : -140.0f),
                kLeafGreen, Colour::shade(kLeafGreen, 0.45f), 1);
        // The first limit keeps a head narrower than its slot, the second keeps it small in low
        // pictures: 140 by 100 with five flowers gives 12.6 rather than 15.
        float r = std::min(w / n * 0.45f, h * 0.15f);
        if (i % 2)
            tulip(p, head, r * 2, colours[(i + s.number) % 4]);
        else
            Details::daisy(p, head, r, colours[(i + s.number) % 4], Colour::hex(0xF7C23A));
    }
    for (float x = 6; x < w; x += 20) Details::tuft(p, {x, h - 2}, h * 0.16f, kStem);
}

void PlantPictures::flower(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    const Rgba pink = Colour::hex(0xF7A0BE);
    // The picture's shape decides what is drawn: 100 by 130 gets a tulip on a stem, 100 by 110 the
    // open blossom.
    if (h > w * 1.2f) {
        // A tulip on its stem.
        p.line(Path::smoothLine({{w / 2, h - 3}, {w * 0.46f, h * 0.6f}, {w / 2, h * 0.32f}}), 3,
               kStem);
        p.shape(leafShape({w / 2, h * 0.85f}, h * 0.4f, w * 0.1f, -60), kLeafGreen,
                Colour::shade(kLeafGreen, 0.45f), 1.5f);
        p.shape(leafShape({w / 2, h * 0.8f}, h * 0.3f, w * 0.09f, -125), kLeafGreen,
                Colour::shade(kLeafGreen, 0.45f), 1.5f);
        // The cup covers the end of the stem: at 50 by 100 it spans y 11.5 to 38.5, and the stem
        // stops at 32.
        tulip(p, {w / 2, h * 0.25f}, w * 0.6f, Colour::hex(0xF0606E));
        return;
    }
    // A big open blossom seen from the front.
    Point c{w / 2, h / 2};
    // The petals reach 0.98 of r, so the 3 pixels taken off leave room for the rim.
    float r = std::min(w, h) / 2 - 3;
    Path petals;
    for (int i = 0; i < 5; ++i)
        petals.add(Path::circle(polar(c, r * 0.5f, -90 + 72.0f * i), r * 0.48f));
    p.shadow(petals, {0, 2}, 2, {120, 60, 80, 70});
    p.shape(petals, Paint::radial(c, r, Colour::shade(pink, -0.5f), pink),
            Colour::shade(pink, 0.45f), 2);
    // Each vein follows the middle of a petal and starts at 0.25 of r, just outside the yellow
    // heart of 0.24 that is painted last over the joint of the petals.
    for (int i = 0; i < 5; ++i)
        p.line({polar(c, r * 0.25f, -90 + 72.0f * i), polar(c, r * 0.7f, -90 + 72.0f * i)}, 1.5f,
               Colour::alpha(Colour::shade(pink, 0.3f), 140));
    p.shape(Path::circle(c, r * 0.24f), Colour::hex(0xFFD24D), Colour::hex(0xD9962A), 1.5f);
}

void PlantPictures::reeds(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    SeededRandom rnd = s.random();
    int n = std::clamp(int(w / 22), 2, 6);
    for (int i = 0; i < n; ++i) {
        float x = w * (i + 0.5f) / n + rnd.range(-4, 4);
        // The lean is at most 0.12 of the width to either side; the stem takes 0.4 of it by
        // mid-height, so it bends more towards the top.
        float top = h * rnd.range(0.06f, 0.3f), lean = rnd.range(-0.12f, 0.12f) * w;
        Point head{x + lean, top};
        p.line(Path::smoothLine({{x, h - 2}, {x + lean * 0.4f, (h + top) / 2}, head}), 2.5f, kStem);
        p.shape(
            leafShape({x, h - 4}, h * rnd.range(0.45f, 0.6f), 4, -90 + (i % 2 ? 18.0f : -18.0f)),
            Colour::hex(0x4C8F34), Colour::shade(kStem, 0.3f), 1.2f);
        // The brown head grows with the picture up to 26 pixels: height 100 gives 16, while height
        // 200 would give 32 and is held at 26. It hangs down from the stem's end and so covers it.
        float hl = std::min(h * 0.16f, 26.0f);
        p.shape(Path::roundedRect(head.x - 4, head.y, head.x + 4, head.y + hl, 4),
                Colour::hex(0x9A5F3A), Colour::hex(0x5E3820), 1.2f);
        p.line({{head.x, head.y}, {head.x, head.y - 6}}, 1.5f, kStem);
    }
}

void PlantPictures::willow(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    SeededRandom rnd = s.random();
    const Rgba leafC = Colour::hex(0xA3D264);
    // Strands hang from the top centre, where the branch is held, and curl a little.
    for (int k = 0; k < 5; ++k) {
        // Runs from -0.26 to 0.26 of the width; the middle strand gets 0 and hangs nearly
        // straight.
        float spread = (k - 2) * w * 0.13f;
        // The middle strand is the longest and draws no random length, so it takes one number from
        // the generator where the others take two.
        float len = h * (k == 2 ? 0.97f : rnd.range(0.6f, 0.85f));
        std::vector<Point> strand =
            Path::smoothLine({{w / 2, 2},
                              {w / 2 + spread * 0.6f, len * 0.3f},
                              {w / 2 + spread, len * 0.7f},
                              {w / 2 + spread * 0.8f + rnd.range(-4, 4), len}});
        p.line(strand, k == 2 ? 3.0f : 1.8f, Colour::hex(0x7A8F3E));
        // Every fourth point of the smoothed line carries a leaf. Starting at 4 leaves the held
        // end bare and keeps strand[i - 1] valid.
        for (std::size_t i = 4; i < strand.size(); i += 4) {
            Point a = strand[i - 1], b = strand[i];
            // The last short segment gives the strand's direction, and the leaf turns 35 degrees
            // off it on alternating sides: where the strand hangs straight down, at 90 degrees,
            // leaves point to 125 and 55.
            float deg = std::atan2(b.y - a.y, b.x - a.x) * 180 / kPi;
            float side = (i / 4) % 2 ? 35.0f : -35.0f;
            float len2 = std::min(14.0f, w * 0.14f);
            p.shape(leafShape(b, len2, len2 * 0.25f, deg + side), leafC,
                    Colour::shade(leafC, 0.45f), 1);
        }
    }
}

void PlantPictures::leaf(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    // Deep autumn tones with dark edges and veins: the leaves fall through the passage's
    // box, and white text must read over them (3:1 at least) wherever they are.
    const Rgba colours[] = {Colour::hex(0xB8561E), Colour::hex(0xA8322A), Colour::hex(0x9A6A12),
                            Colour::hex(0x7A4A28), Colour::hex(0x5E7A22), Colour::hex(0x8E2A38),
                            Colour::hex(0xA0641A)};
    // abs() keeps the index in range for a negative number. Number 18 takes entry 4 here and a
    // turn of 4 degrees below; colour and turn together repeat after 28 numbers.
    Rgba c = colours[std::abs(s.number) % 7];
    float turn = -12.0f + 8.0f * (s.number % 4);
    Point base{w * 0.14f, h * 0.62f};
    float len = w * 0.78f;
    Path l = leafShape(base, len, h * 0.38f, turn);
    p.shape(l, Paint::linear({0, 0}, c, {w, h}, Colour::shade(c, 0.15f)), Colour::shade(c, 0.5f),
            1.3f);
    // The vein uses the same base and turn as the leaf and stops at 0.9 of its length, short of
    // the tip.
    Point tip = polar(base, len * 0.9f, turn);
    p.line({base, tip}, 1.2f, Colour::alpha(Colour::shade(c, 0.45f), 200));
    p.line({{base.x - 4, base.y + 2}, base}, 1.6f, Colour::shade(c, 0.5f));
}

void PlantPictures::bamboo(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    const Rgba green = Colour::hex(0x86C25A);
    float x0 = w * 0.25f, x1 = w * 0.75f;
    // Flat colour down the middle of the stalk, a light edge on the left, a shaded one on the
    // right.
    Path stalk = Path::roundedRect(x0, 2, x1, h - 2, 5);
    p.shape(stalk, green, Colour::shade(green, 0.5f), 2);
    // The two edge bands are plain rectangles over the full height; the clip gives them the
    // stalk's rounded corners.
    p.clip(stalk);
    p.fill(Path::rect(x0, 0, x0 + (x1 - x0) * 0.18f, h), {255, 255, 255, 70});
    p.fill(Path::rect(x1 - (x1 - x0) * 0.16f, 0, x1, h),
           Colour::alpha(Colour::shade(green, 0.5f), 80));
    p.unclip();
    // Joints at each quarter of the height, except within 6 pixels of the bottom: height 100 gives
    // 25, 50 and 75. They stick out 1.5 pixels on both sides, so they come after unclip().
    for (float y = h * 0.25f; y < h - 6; y += h * 0.25f) {
        p.fill(Path::roundedRect(x0 - 1.5f, y - 2.5f, x1 + 1.5f, y + 2.5f, 2.5f),
               Colour::shade(green, 0.35f));
        p.fill(Path::rect(x0 + 2, y - 4, x1 - 2, y - 2.5f), {255, 255, 255, 60});
    }
    // The two leaves grow from the first and second joints, so their heights have to follow the
    // joint spacing above.
    p.shape(leafShape({x1 - 2, h * 0.25f - 3}, w * 0.5f, 4, -30), Colour::hex(0x6FB350),
            Colour::shade(green, 0.5f), 1);
    p.shape(leafShape({x0 + 2, h * 0.5f - 3}, w * 0.45f, 4, -150), Colour::hex(0x6FB350),
            Colour::shade(green, 0.5f), 1);
}

void PlantPictures::sunflower(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    Point c{w / 2, h * 0.4f};
    // The petals reach 1.9 of r, so this size just fits: at 100 by 100 r is 20, the petals extend
    // 38 from a centre at y 40, and 2 pixels remain above.
    float r = std::min(w, h) * 0.2f;
    p.line(Path::smoothLine({{w / 2, h - 3}, {w * 0.47f, h * 0.75f}, {w / 2, c.y + r}}), 5, kStem);
    p.shape(leafShape({w / 2, h * 0.82f}, w * 0.28f, h * 0.07f, -20), kLeafGreen,
            Colour::shade(kLeafGreen, 0.45f), 1.5f);
    p.shape(leafShape({w / 2, h * 0.75f}, w * 0.26f, h * 0.07f, -160), kLeafGreen,
            Colour::shade(kLeafGreen, 0.45f), 1.5f);
    Path petals;
    for (int i = 0; i < 14; ++i) {
        float a = 360.0f * i / 14;
        // Each petal is turned to its own angle so that its long axis points outward. Its inner
        // end lies at 0.8 of r, where the disc painted later hides it.
        petals.add(Path::ellipse(polar(c, r * 1.35f, a), r * 0.55f, r * 0.22f, a));
    }
    // Deep gold, so that it stays in the background of white text.
    const Rgba gold = Colour::hex(0xC87006);
    p.shadow(petals, {0, 2}, 2, {120, 90, 20, 70});
    p.shape(petals, gold, Colour::hex(0x9A5A0A), 1.5f);
    p.shape(Path::circle(c, r),
            Paint::radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.2f, Colour::hex(0xB07A44),
                          Colour::hex(0x7A4A26)),
            Colour::hex(0x5A3418), 2);
    Details::closedEye(p, {c.x - r * 0.38f, c.y - r * 0.1f}, r * 0.18f, Colour::hex(0x2B1A10));
    Details::closedEye(p, {c.x + r * 0.38f, c.y - r * 0.1f}, r * 0.18f, Colour::hex(0x2B1A10));
    Details::smile(p, {c.x, c.y + r * 0.3f}, r * 0.6f, r * 0.25f, 2, Colour::hex(0x2B1A10));
    Details::cheek(p, {c.x - r * 0.6f, c.y + r * 0.25f}, r * 0.2f);
    Details::cheek(p, {c.x + r * 0.6f, c.y + r * 0.25f}, r * 0.2f);
}

void PlantPictures::mushrooms(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    struct Cap {
        float x, size;
        Rgba colour;
    } caps[] = {{w * 0.62f, h * 0.62f, Colour::hex(0xE8504A)},
                {w * 0.26f, h * 0.42f, Colour::hex(0xF29A4A)}};
    for (float x = 10; x < w - 6; x += 22) Details::tuft(p, {x, h - 2}, h * 0.18f, kStem);
    for (const Cap& c : caps) {
        // capY is the level of the brim, from which the cap is measured. At height 100 the larger
        // mushroom has size 62, its foot at 95 and its brim at about 36.
        float foot = h - 5, capY = foot - c.size * 0.95f;
        Path stem = Path::polygon({{c.x - c.size * 0.2f, foot},
                                   {c.x - c.size * 0.15f, capY},
                                   {c.x + c.size * 0.15f, capY},
                                   {c.x + c.size * 0.2f, foot}},
                                  c.size * 0.1f);
        p.shape(stem, Colour::hex(0xFFF1D6), Colour::hex(0xC9A77A), 2);
        Path cap;
        float rx = c.size * 0.62f, ry = c.size * 0.5f;
        cap.moveTo({c.x - rx, capY + ry * 0.2f});
        // The control points lie 1.2 of ry above the brim, but the dome itself rises only 0.85 of
        // ry.
        cap.cubicTo({c.x - rx, capY - ry * 1.2f}, {c.x + rx, capY - ry * 1.2f},
                    {c.x + rx, capY + ry * 0.2f});
        // The underside arches slightly upward yet stays 0.075 of ry below capY in the middle, so
        // the cap still overlaps the stem's top without a gap.
        cap.quadTo({c.x, capY - ry * 0.05f}, {c.x - rx, capY + ry * 0.2f});
        cap.close();
        p.shadow(cap, {0, 3}, 2, {80, 30, 20, 70});
        p.shape(cap,
                Paint::linear({0, capY - ry}, Colour::shade(c.colour, -0.2f), {0, capY + ry * 0.2f},
                              c.colour),
                Colour::shade(c.colour, 0.5f), 2);
        // The spots are given in units of rx and ry, so they keep their places on caps of either
        // size.
        for (Point d :
             {Point{-0.45f, -0.15f}, Point{0.1f, -0.55f}, Point{0.5f, -0.1f}, Point{-0.1f, -0.05f}})
            p.fill(Path::ellipse({c.x + d.x * rx, capY + d.y * ry}, c.size * 0.08f, c.size * 0.06f),
                   {255, 255, 255, 235});
    }
    Details::daisy(p, {w * 0.9f, h * 0.78f}, h * 0.07f, {255, 255, 255, 255},
                   Colour::hex(0xF7C23A));
}

}  // namespace tools
