/*
 * Draws animals and insects as layers of filled and outlined shapes on a Painter. Each creature
 * function builds a Fit for its own nominal box; after that f(x, y) turns nominal coordinates into
 * a picture point and f(d) scales a plain length. Calls paint from back to front, so moving one
 * changes what covers what. Where a creature has several poses or colourings, s.frame selects the
 * pose and s.number the variant. No state is kept between calls, and a clip set for stripes,
 * scales or ripples must be lifted before the next part is drawn.
 */
#include "tools/pictures/CreaturePictures.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Colour.h"
#include "tools/pictures/Details.h"
#include "tools/pictures/Fit.h"

namespace tools {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Rgba kInk = Colour::hex(0x3A2E2A);
// An alpha of 190 out of 255 is about 75 percent, so whatever was painted before a wing still
// shows through it.
constexpr Rgba kWing{235, 248, 255, 190};
constexpr Rgba kWingRim = Colour::hex(0x8FB8D8);

// Works in real picture units, not through a Fit, so the pool spans the whole width whatever the
// picture's shape. The insets of 3 and 2 keep the outline inside the picture. The radii stay
// positive only if the picture is wider than 6 and top lies more than 4 above the bottom edge.
void water(Painter& p, const PictureSpec& s, float top, int frame) {
    const float w = s.w(), h = s.h();
    Path pool = Path::ellipse({w / 2, (top + h) / 2}, w / 2 - 3, (h - top) / 2 - 2);
    p.shape(pool, Paint::linear({0, top}, Colour::hex(0xA9E0F0), {0, h}, Colour::hex(0x5AAAD0)),
            Colour::hex(0x4E93BA), 2);
    // Ripples are plain arcs that could cross the rim, so they are cut to the pool. The matching
    // unclip matters to the caller: duck paints its bird right after this returns.
    p.clip(pool);
    // Even frames slide the ripples sideways by 5 percent of the width, which is 10 units in a
    // picture 200 wide; odd frames leave them in place.
    float shift = frame % 2 == 0 ? w * 0.05f : 0;
    for (int i = 0; i < 3; ++i) {
        // The three ripples sit at 30, 52 and 74 percent of the pool's depth while x steps through
        // 20, 45 and 70 percent of the width, so they run down a diagonal.
        float y = top + (h - top) * (0.3f + 0.22f * i);
        float x = w * (0.2f + 0.25f * i) + shift;
        p.fill(Path::arcBand({x, y + 10}, 10, 12, 200, 340), {255, 255, 255, 150});
    }
    p.unclip();
}

}  // namespace

// The two wings are split around the body: one is painted before it and one after, which gives
// depth. Frame 2 lowers both wings, and any other frame number draws them raised.
void CreaturePictures::bee(Painter& p, const PictureSpec& s) {
    Fit f(s, 80, 70);
    bool up = s.frame != 2;
    const Rgba yellow = Colour::hex(0xFFD23F);
    auto wing = [&](Point base, float deg, float len) {
        // The centre lies 0.55 of len from base and the half-length is also 0.55 of len, so the
        // inner tip lands exactly on base and the outer tip reaches 1.1 len. A len of 26 nominal
        // units thus reaches 28.6.
        Path wg = Path::ellipse(polar(base, len * 0.55f, deg), len * 0.55f, len * 0.3f, deg);
        p.shape(wg, kWing, kWingRim, f(1.5f));
    };
    Point root = f(38, 26);
    wing(root, up ? -120.0f : -165.0f, f(26));
    Path body = Path::ellipse(f(36, 42), f(23), f(17));
    Path stinger = Path::polygon({f(14, 38), f(5, 45), f(15, 48)}, f(1.5f));
    // Painted before the body, whose left edge at x 13 hides the stinger's blunt end at x 14 to
    // 15.
    p.shape(stinger, kInk, kInk, 1);
    p.shadow(body, {0, 2}, 2, {80, 60, 20, 60});
    p.shape(body,
            Paint::linear(f(36, 25), Colour::shade(yellow, -0.3f), f(36, 59),
                          Colour::shade(yellow, 0.1f)),
            kInk, f(2));
    // The stripes are rectangles as tall as the picture, so this clip is what gives them the curve
    // of the body. It must end before the head, which lies partly outside the body.
    p.clip(body);
    for (float x : {24.0f, 38.0f}) p.fill(Path::rect(f(x, 0).x, 0, f(x + 6, 0).x, s.h()), kInk);
    p.unclip();
    Point head = f(60, 37);
    p.shape(Path::circle(head, f(13)), Colour::shade(yellow, -0.15f), kInk, f(2));
    // The growing factors on dx bend the feelers apart: the x offsets run -4, -6.4, -6.8 for one
    // and 5, 8, 13 for the other. Both start inside the head's radius of 13, so no gap shows.
    for (float dx : {-4.0f, 5.0f})
        p.line(Path::smoothLine({{head.x + f(dx), head.y - f(11)},
                                 {head.x + f(dx * 1.6f), head.y - f(19)},
                                 {head.x + f(dx * 2.2f + 2), head.y - f(22)}}),
               f(1.6f), kInk);
    Details::eye(p, {head.x + f(4), head.y - f(2)}, f(4), 0.4f, 0);
    Details::smile(p, {head.x + f(4), head.y + f(5)}, f(7), f(3), f(1.5f), kInk);
    Details::cheek(p, {head.x - f(3), head.y + f(4)}, f(3.5f));
    // Painted last so that it lies over body and head, with the stripes showing through.
    wing(root, up ? -70.0f : -20.0f, f(28));
}

// The legs go first and the three body parts cover their upper ends. Only the legs and feelers
// depend on the frame; the body and face stay still.
void CreaturePictures::ant(Painter& p, const PictureSpec& s) {
    Fit f(s, 90, 60);
    const Rgba body = Colour::hex(0xB5533C);
    bool step = s.frame == 2;
    // Three legs on the ground and three lifted, swapping each frame.
    for (int i = 0; i < 3; ++i) {
        Point hip = f(40 + i * 7, 38);
        // In frame 2 this is true for the two outer legs, and in any other frame for the middle
        // one, so the legs swap roles between the frames.
        bool lifted = (i % 2 == 0) == step;
        // Legs fan out by -12, 0 and 12, then a lifted one swings 6 forward and a standing one 4
        // back. The first leg, with its hip at x 40, puts its foot at x 24 and y 57 when standing,
        // and at x 34 and y 52 when lifted.
        float reach = (i - 1) * 12.0f + (lifted ? 6.0f : -4.0f);
        Point knee = f(40 + i * 7 + reach * 0.5f, lifted ? 44 : 47);
        Point foot = f(40 + i * 7 + reach, lifted ? 52 : 57);
        p.line({hip, knee, foot}, f(2.2f), Colour::shade(body, 0.5f));
    }
    Path abdomen = Path::ellipse(f(22, 34), f(17), f(13), -10);
    Path thorax = Path::ellipse(f(45, 34), f(10), f(7.5f));
    Point head = f(66, 27);
    Path skull = Path::circle(head, f(12));
    // The order is tail to head, so each part overlaps the one behind it. The gradient is fixed to
    // the picture, from y 18 to 46, not to the part, so the shading runs evenly across all three.
    for (const Path* part : {&abdomen, &thorax, &skull})
        p.shape(*part,
                Paint::linear(f(0, 18), Colour::shade(body, -0.3f), f(0, 46),
                              Colour::shade(body, 0.1f)),
                Colour::shade(body, 0.55f), f(2));
    p.fill(Path::ellipse(f(18, 28), f(7), f(3.5f), -20), {255, 255, 255, 90});
    // Added to the middle and tip of the feelers but not to their roots, so they swing while
    // staying attached to the head.
    float sway = step ? 3.0f : -3.0f;
    for (float dx : {-3.0f, 5.0f})
        p.line(Path::smoothLine({{head.x + f(dx), head.y - f(10)},
                                 {head.x + f(dx + 4 + sway), head.y - f(18)},
                                 {head.x + f(dx + 10 + sway), head.y - f(20)}}),
               f(1.6f), Colour::shade(body, 0.55f));
    Details::eye(p, {head.x + f(4), head.y - f(2)}, f(4.2f), 0.5f, 0);
    Details::smile(p, {head.x + f(5), head.y + f(5)}, f(7), f(2.5f), f(1.5f), kInk);
    Details::cheek(p, {head.x - f(3), head.y + f(4)}, f(3.5f));
}

// Paints the pool, then body, wing, head and bill. Frame 2 sinks the body a little and dips the
// head further, so the neck seems to bend.
void CreaturePictures::duck(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    bool bob = s.frame == 2;
    water(p, s, h * 0.62f, s.frame);
    // The pool follows the real picture size while the bird follows this box. They line up as laid
    // out when the picture has the shape 200 by 140; in other shapes the pool stretches and the
    // bird stays centred.
    Fit f(s, 200, 140);
    float dy = bob ? f(4) : 0;
    const Rgba yellow = Colour::hex(0xFFD95A), beak = Colour::hex(0xF59A3A);
    Path body;
    body.moveTo(f(52, 78))
        .cubicTo(f(58, 112), f(140, 120), f(150, 90))
        .cubicTo(f(156, 70), f(120, 62), f(100, 70));
    body.cubicTo(f(82, 74), f(62, 68), f(44, 60)).close();
    // The outline is laid out in the rest pose and moved as a whole, so its control points need no
    // frame cases. The wing below gets the same 4 units through its y coordinate.
    body = body.translated(0, dy);
    Point head = f(138, bob ? 54 : 48);
    // dy is already scaled, so it is added after f has been applied. In frame 2 the head goes from
    // y 48 to 54 + 4 = 58 in nominal units, a drop of 10 against the body's 4.
    head.y += dy;
    float tilt = bob ? 10.0f : -4.0f;
    Path skull = Path::circle(head, f(24));
    // The bill hangs on the head's final position, so it must be built after dy is added. A
    // positive tilt turns its tip down, matching the dipped head.
    Path bill = Path::ellipse({head.x + f(24), head.y + f(6)}, f(13), f(6), tilt);
    p.shape(body,
            Paint::linear(f(0, 60), Colour::shade(yellow, -0.25f), f(0, 115),
                          Colour::shade(yellow, 0.1f)),
            Colour::hex(0xC9962A), f(2.2f));
    p.shape(Path::ellipse(f(96, 86 + (bob ? 4 : 0)), f(26), f(12), -12),
            Colour::shade(yellow, 0.08f), Colour::hex(0xC9962A), f(1.6f));
    p.shape(skull,
            Paint::linear({0, head.y - f(24)}, Colour::shade(yellow, -0.3f), {0, head.y + f(24)},
                          yellow),
            Colour::hex(0xC9962A), f(2.2f));
    p.shape(bill, beak, Colour::shade(beak, 0.45f), f(1.6f));
    Details::eye(p, {head.x + f(6), head.y - f(5)}, f(5), 0.4f, 0);
    Details::cheek(p, {head.x - f(4), head.y + f(8)}, f(5));
    (void)w;
}

// Legs, claws and eye stalks are painted first so that the body covers their inner ends. A side of
// -1 or 1 mirrors the parts about x 45. There is one pose; only the shell colour varies, and
// negative odd numbers also count as odd because their remainder is -1, not zero.
void CreaturePictures::crab(Painter& p, const PictureSpec& s) {
    Fit f(s, 90, 60);
    const Rgba shell = s.number % 2 ? Colour::hex(0xF08A3A) : Colour::hex(0xE8584A);
    const Rgba rim = Colour::shade(shell, 0.5f);
    for (float side : {-1.0f, 1.0f}) {
        for (int i = 0; i < 3; ++i) {
            Point hip = f(45 + side * 18, 40 + i * 3);
            // The offsets grow with i so that the legs do not overlap, yet all feet end at y 56.
            // The last leg on the right runs from (63, 46) through (79, 50) to (84, 56).
            p.line({hip, f(45 + side * (28 + i * 3), 46 + i * 2), f(45 + side * (33 + i * 3), 56)},
                   f(2.2f), rim);
        }
        // Raised claws: an arm and an open pincer.
        Point elbow = f(45 + side * 30, 24), hand = f(45 + side * 34, 12);
        p.line({f(45 + side * 20, 32), elbow, hand}, f(3), rim);
        // An inner radius of 0 makes the band a pie shape. Both spans cover 310 degrees, and the
        // missing 50 form the open mouth, which faces the crab's middle on either side.
        Path pincer =
            Path::arcBand(hand, 0, f(9), side < 0 ? -20.0f : 160.0f, side < 0 ? 290.0f : 470.0f);
        p.shape(pincer, shell, rim, f(1.6f));
    }
    for (float side : {-1.0f, 1.0f}) {
        p.line({f(45 + side * 7, 28), f(45 + side * 9, 16)}, f(2), rim);
        Details::eye(p, f(45 + side * 9, 14), f(5), side * 0.3f, -0.2f);
    }
    Path body = Path::ellipse(f(45, 38), f(25), f(15));
    p.shadow(body, {0, 2}, 2, {90, 40, 20, 60});
    p.shape(body, Paint::linear(f(0, 23), Colour::shade(shell, -0.25f), f(0, 53), shell), rim,
            f(2));
    p.fill(Path::ellipse(f(38, 31), f(8), f(3.5f), -12), {255, 255, 255, 90});
    Details::smile(p, f(45, 41), f(10), f(3), f(1.6f), kInk);
    Details::cheek(p, f(33, 40), f(4));
    Details::cheek(p, f(57, 40), f(4));
}

// Legs, grain, tail and body stay fixed in all frames, while neck, comb, head, beak, wattle and
// face follow one rotation. The tail is painted before the body so that its feathers seem to grow
// from behind.
void CreaturePictures::chicken(Painter& p, const PictureSpec& s) {
    Fit f(s, 120, 120);
    const Rgba white = Colour::hex(0xFFF8EC), rim = Colour::hex(0xC9A77A),
               red = Colour::hex(0xE8483A);
    const Rgba orange = Colour::hex(0xF5A03A);
    // Frames 1 to 5 peck: the head goes down to the grain and comes back up.
    const float peck[] = {0, 28, 58, 30, -6};
    // The clamp keeps the index between 0 and 4: frame 0 acts as frame 1 and frame 9 as frame 5.
    // The last value is negative, so the head tips slightly back before the cycle starts again.
    float angle = peck[std::clamp(s.frame, 1, 5) - 1];
    for (float x : {50.0f, 66.0f}) p.line({f(x, 92), f(x, 108), f(x + 6, 112)}, f(2.5f), orange);
    for (Point g : {f(100, 112), f(106, 110), f(95, 109)})
        p.fill(Path::ellipse(g, f(2), f(1.4f)), Colour::hex(0xE0B050));
    Path tail;
    for (int i = 0; i < 3; ++i)
        tail.add(Path::ellipse(f(28 - i * 2, 56 + i * 8), f(14), f(6), -50.0f + i * 20));
    p.shape(tail, white, rim, f(1.8f));
    Path body = Path::ellipse(f(56, 74), f(32), f(24));
    p.shadow(body, {0, 3}, 2, {90, 70, 40, 60});
    p.shape(body, Paint::linear(f(0, 50), white, f(0, 98), Colour::hex(0xF1E2C8)), rim, f(2));
    p.shape(Path::ellipse(f(54, 76), f(17), f(10), -15), Colour::hex(0xF6EBD8), rim, f(1.5f));
    // Neck and head turn together about the base of the neck.
    Transform turn = Transform::rotation(angle, f(74, 62));
    Path neck = Path::ellipse(f(80, 48), f(11), f(17)).transformed(turn);
    p.shape(neck, white, rim, f(1.8f));
    Point head = turn.apply(f(84, 32));
    Path comb;
    for (float dx : {-6.0f, 0.0f, 6.0f})
        comb.add(Path::circle(turn.apply(f(84 + dx, 19 + std::fabs(dx) * 0.3f)), f(5)));
    p.shape(comb, red, Colour::shade(red, 0.4f), f(1.2f));
    p.shape(Path::circle(head, f(14)), white, rim, f(2));
    Point tip = turn.apply(f(106, 36));
    p.shape(Path::polygon({turn.apply(f(95, 29)), tip, turn.apply(f(95, 39))}, f(1.5f)), orange,
            Colour::shade(orange, 0.4f), f(1.2f));
    // Only the centre goes through turn here, so the ellipse needs the angle passed separately.
    // The circles above look the same at any angle and do without it.
    p.shape(Path::ellipse(turn.apply(f(94, 45)), f(3.5f), f(5), angle), red,
            Colour::shade(red, 0.4f), f(1));
    Details::eye(p, turn.apply(f(88, 29)), f(3.6f), 0.4f, 0);
    Details::cheek(p, turn.apply(f(82, 38)), f(4));
}

// Frame 2 is the croak: eyes shut, throat patch and open mouth. Any other frame shows open eyes
// and a smile. The hind legs go before the body and the front feet after it, so the frog seems to
// sit.
void CreaturePictures::frog(Painter& p, const PictureSpec& s) {
    Fit f(s, 150, 76);
    const Rgba green = Colour::hex(0x7CC35C), rim = Colour::shade(green, 0.55f);
    bool croak = s.frame == 2;
    // A pie shape of 310 degrees leaves the notch of the leaf. Scaling y by 0.2 about its own
    // centre flattens the radius of 70 to 14, which brings the lower edge to y 76, the bottom of
    // the box. The outline is added after scaling and so keeps an even width.
    Path pad = Path::arcBand(f(75, 62), 0, f(70), -60, 250)
                   .transformed(Transform::scaling(1, 0.2f, f(75, 62)));
    p.shape(pad, Colour::hex(0x5FA84E), Colour::hex(0x3E7A36), f(1.6f));
    for (float side : {-1.0f, 1.0f}) {
        p.shape(Path::ellipse(f(75 + side * 30, 54), f(16), f(10), side * 20), green, rim, f(1.8f));
        p.shape(Path::ellipse(f(75 + side * 40, 62), f(10), f(4)), green, rim, f(1.5f));
    }
    Path body = Path::ellipse(f(75, 42), f(33), f(20));
    p.shape(body, Paint::linear(f(0, 22), Colour::shade(green, -0.25f), f(0, 62), green), rim,
            f(2));
    p.fill(Path::ellipse(f(75, 50), f(20), f(10)), Colour::hex(0xE8F5C8));
    if (croak)
        p.shape(Path::ellipse(f(75, 50), f(15), f(10)), Colour::hex(0xF6FBE6),
                Colour::hex(0xB7CF8A), f(1.2f));
    // The eye bumps are centred on y 22, the top of the body, and painted after it so that they
    // stand out above the back.
    for (float side : {-1.0f, 1.0f}) {
        Point e = f(75 + side * 16, 22);
        p.shape(Path::circle(e, f(11)), green, rim, f(1.8f));
        if (croak)
            Details::closedEye(p, e, f(5), kInk);
        else
            Details::eye(p, e, f(6.5f), 0, 0.1f);
        Details::cheek(p, f(75 + side * 22, 40), f(4.5f));
        p.shape(Path::ellipse(f(75 + side * 14, 58), f(6), f(4)), green, rim, f(1.4f));
    }
    if (croak)
        p.shape(Path::ellipse(f(75, 39), f(5), f(4)), Colour::hex(0xC8504A), kInk, f(1.2f));
    else
        Details::smile(p, f(75, 36), f(26), f(7), f(2), kInk);
}

void CreaturePictures::fish(Painter& p, const PictureSpec& s) {
    Fit f(s, 200, 150);
    bool diving = s.frame == 2;
    // Spray from the leap: behind the tail going up in frame 1, under the head coming down.
    SeededRandom drops(diving ? 11u : 5u);
    for (int i = 0; i < 7; ++i) {
        Point d = f(diving ? 130 + drops.range(-25, 25) : 70 + drops.range(-25, 25),
                    122 - drops.range(0, 26));
        p.shape(Path::ellipse(d, f(3), f(4.5f)), Colour::hex(0x4F93BC), Colour::hex(0x2C6E96),
                f(1));
    }
    // A deep orange koi: it leaps where the passage text may lie.
    const Rgba koi = Colour::hex(0xD9581C), rim = Colour::shade(koi, 0.5f);
    // The fish is laid out around the origin, nose to the right, and placed by this transform. It
    // turns first and moves second; the other way round it would swing about the picture's corner.
    // Parts below use f(d) alone, since the move already contains the Fit's offset and f(x, y)
    // would add it twice.
    Transform pose = Transform::rotation(diving ? 28.0f : -28.0f)
                         .then(Transform::translation(f(100, 66).x, f(100, 66).y));
    float tailBend = diving ? -14.0f : 14.0f;
    Path tail = Path::polygon({{f(-30), 0}, {f(-58), f(-20)}, {f(-50), 0}, {f(-58), f(20)}}, f(4))
                    .transformed(Transform::rotation(tailBend, {f(-30), 0}).then(pose));
    p.shape(tail, Colour::shade(koi, -0.15f), rim, f(1.8f));
    for (float side : {-1.0f, 1.0f})
        p.shape(Path::ellipse({f(-2), side * f(17)}, f(10), f(5), side * 30).transformed(pose),
                Colour::shade(koi, -0.2f), rim, f(1.5f));
    Path body = Path::ellipse({0, 0}, f(38), f(17)).transformed(pose);
    p.shape(body,
            Paint::linear(pose.apply({0, f(-17)}), Colour::shade(koi, -0.3f),
                          pose.apply({0, f(17)}), koi),
            rim, f(2));
    // Keeps the highlight and the scale arcs inside the outline. The clip uses the body after
    // posing, in the same coordinates as what is painted next.
    p.clip(body);
    p.fill(Path::ellipse({f(-8), f(-4)}, f(12), f(8)).transformed(pose), {255, 210, 170, 90});
    for (float x : {-14.0f, -2.0f, 10.0f})
        p.fill(Path::arcBand({f(x), 0}, f(6), f(7.5f), -70, 70).transformed(pose),
               Colour::alpha(rim, 90));
    p.unclip();
    Details::eye(p, pose.apply({f(24), f(-4)}), f(4.5f), 0.3f, 0);
    p.fill(Path::circle(pose.apply({f(36), f(4)}), f(2)), kInk);
}

void CreaturePictures::butterfly(Painter& p, const PictureSpec& s) {
    Fit f(s, 60, 60);
    const Rgba palettes[][2] = {{Colour::hex(0xFF9FB8), Colour::hex(0xFFD24D)},
                                {Colour::hex(0x7CC4F2), Colour::hex(0xB59CFF)},
                                {Colour::hex(0xFFD24D), Colour::hex(0xF59A3A)}};
    // Taking abs before the remainder keeps the row between 0 and 2, so -4 picks row 1. The
    // pointer refers to the local table: c[0] colours the upper wings, c[1] the lower ones.
    const Rgba* c = palettes[std::abs(s.number) % 3];
    // Four frames of one wing beat: open, half, nearly shut, half.
    const float open[] = {1.0f, 0.62f, 0.28f, 0.62f};
    // The clamp keeps the index between 0 and 3, so a frame out of range takes the nearest end of
    // the beat.
    float k = open[std::clamp(s.frame, 1, 4) - 1];
    Point body = f(30, 32);
    for (float side : {-1.0f, 1.0f}) {
        // Narrows the wings toward the body's middle line and leaves their height alone. At 0.28
        // an upper wing's centre moves from 13 units away to about 3.6. The spots fold only their
        // centres, so they stay round.
        Transform fold = Transform::scaling(k, 1, body);
        Path upper =
            Path::ellipse(f(30 + side * 13, 22), f(13), f(10), side * -25).transformed(fold);
        Path lower = Path::ellipse(f(30 + side * 10, 40), f(9), f(8), side * 25).transformed(fold);
        // Lower wing first, so the upper one overlaps it. The body is painted after both sides and
        // covers the joints.
        p.shape(lower, c[1], Colour::shade(c[1], 0.5f), f(1.4f));
        p.shape(upper, c[0], Colour::shade(c[0], 0.5f), f(1.4f));
        p.fill(Path::circle(fold.apply(f(30 + side * 15, 21)), f(3.5f)), {255, 255, 255, 200});
        p.fill(Path::circle(fold.apply(f(30 + side * 10, 42)), f(2.5f)),
               Colour::alpha(Colour::shade(c[1], 0.4f), 200));
    }
    p.shape(Path::ellipse(body, f(3), f(13)), Colour::hex(0x5A4636), kInk, f(1));
    p.fill(Path::circle(f(30, 17), f(4)), Colour::hex(0x5A4636));
    for (float side : {-1.0f, 1.0f}) {
        p.line(Path::smoothLine({f(30 + side * 1, 14), f(30 + side * 4, 8), f(30 + side * 8, 5)}),
               f(1.2f), kInk);
        p.fill(Path::circle(f(30 + side * 8, 5), f(1.6f)), kInk);
    }
}

// One pose and one colouring: the spec supplies only the size. Wings come first, so the body
// covers the point they share.
void CreaturePictures::dragonfly(Painter& p, const PictureSpec& s) {
    Fit f(s, 70, 50);
    const Rgba teal = Colour::hex(0x3FA7B8), rim = Colour::shade(teal, 0.5f);
    for (float deg : {-150.0f, -118.0f, -62.0f, -30.0f}) {
        Point root = f(46, 23);
        // The centre is 13 out and the half-length is 14, so each wing runs 1 unit past the root
        // and they all overlap there. The four angles are mirrored about straight up, -90.
        Path wing = Path::ellipse(polar(root, f(13), deg), f(14), f(4.5f), deg);
        p.shape(wing, kWing, kWingRim, f(1.2f));
    }
    std::vector<Point> tail{f(42, 25), f(26, 27), f(6, 30)};
    // The same line is painted twice, wide and then narrow, which leaves a rim of (4.5 - 2.8) / 2
    // = 0.85 units on each side.
    p.line(tail, f(4.5f), rim);
    p.line(tail, f(2.8f), teal);
    for (float x : {36.0f, 28.0f, 20.0f, 12.0f})
        p.fill(Path::circle(f(x, 27 + (36 - x) * 0.1f), f(1.2f)), rim);
    p.shape(Path::ellipse(f(48, 24), f(7), f(5)), teal, rim, f(1.4f));
    p.shape(Path::circle(f(58, 22), f(6)), Colour::shade(teal, -0.2f), rim, f(1.4f));
    Details::eye(p, f(60, 19), f(3.5f), 0.3f, 0);
    Details::smile(p, f(59, 25), f(4), f(1.5f), f(1), kInk);
}

// Legs and head are painted before the shell, which hides their inner parts. The spec supplies
// only the size.
void CreaturePictures::ladybug(Painter& p, const PictureSpec& s) {
    Fit f(s, 50, 40);
    const Rgba red = Colour::hex(0xE8483A);
    for (float x : {16.0f, 24.0f, 32.0f}) p.line({f(x, 28), f(x - 3, 36)}, f(1.6f), kInk);
    p.shape(Path::circle(f(39, 24), f(8)), kInk, kInk, 1);
    Details::eye(p, f(42, 21), f(2.6f), 0.4f, 0);
    Path shell;
    // A cubic does not reach its control points: with ends at y 30 and controls at y 4 the top is
    // 0.25 * 30 + 0.75 * 4 = 10.5, at x 23. The seam below therefore starts at (23, 11), and
    // moving the controls means moving it too.
    shell.moveTo(f(6, 30)).cubicTo(f(6, 4), f(40, 4), f(40, 30)).close();
    p.shape(shell, Paint::linear(f(0, 8), Colour::shade(red, -0.25f), f(0, 30), red), kInk,
            f(1.6f));
    p.line({f(23, 11), f(23, 30)}, f(1.4f), kInk);
    for (Point d : {f(14, 18), f(18, 26), f(30, 17), f(32, 25), f(23, 11)})
        p.fill(Path::circle(d, f(2.6f)), kInk);
    p.fill(Path::ellipse(f(15, 12), f(5), f(2), -25), {255, 255, 255, 140});
    (void)s;
}

void CreaturePictures::monkey(Painter& p, const PictureSpec& s) {
    // Standing puts the box on the picture's bottom edge. In a picture 120 by 200 the scale is 1
    // and the spare 60 units all go above the head, where centring would leave 30 under the feet.
    Fit f(s, 120, 140, true);
    const Rgba fur = Colour::hex(0xA8744A), rim = Colour::shade(fur, 0.5f),
               face = Colour::hex(0xF6D2AA);
    bool peach = s.number % 2 == 0;
    Details::groundShadow(p, f(60, 134), f(34));
    p.line(Path::smoothLine({f(80, 112), f(104, 108), f(110, 88), f(98, 78), f(92, 88)}), f(5),
           fur);
    for (float side : {-1.0f, 1.0f})
        p.shape(Path::ellipse(f(60 + side * 17, 124), f(13), f(9)), fur, rim, f(1.8f));
    Path body = Path::ellipse(f(60, 100), f(26), f(28));
    p.shape(body, Paint::linear(f(0, 72), Colour::shade(fur, -0.15f), f(0, 128), fur), rim, f(2));
    p.fill(Path::ellipse(f(60, 104), f(15), f(18)), face);
    // One arm waves; the other holds a peach on some pictures.
    p.line(Path::smoothLine({f(38, 92), f(24, 78), f(20, 60)}), f(8), fur);
    p.shape(Path::circle(f(20, 58), f(6)), face, rim, f(1.4f));
    // This arm is drawn with or without a peach. It comes before the peach, which then covers the
    // hand end at (78, 112).
    p.line(Path::smoothLine({f(82, 92), f(88, 104), f(78, 112)}), f(8), fur);
    if (peach) {
        p.shape(Path::circle(f(76, 112), f(9)),
                Paint::radial(f(73, 109), f(10), Colour::hex(0xFFD0B0), Colour::hex(0xF7889A)),
                Colour::hex(0xC8606A), f(1.4f));
        p.shape(Path::ellipse(f(80, 102), f(5), f(2.5f), -30), Colour::hex(0x6DB35C),
                Colour::hex(0x3E7A36), f(1));
    }
    Point head = f(60, 48);
    for (float side : {-1.0f, 1.0f}) {
        // The ears go before the head. Their centres are 30 out and their radius is 11, so 13
        // units show beyond the head's radius of 28.
        p.shape(Path::circle(f(60 + side * 30, 48), f(11)), fur, rim, f(1.8f));
        p.fill(Path::circle(f(60 + side * 30, 48), f(6)), face);
    }
    p.shape(Path::circle(head, f(28)),
            Paint::linear(f(0, 20), Colour::shade(fur, -0.2f), f(0, 76), fur), rim, f(2));
    // The two circles share their centres with the eyes painted below, so move them together.
    Path mask = Path::circle(f(50, 46), f(11))
                    .add(Path::circle(f(70, 46), f(11)))
                    .add(Path::ellipse(f(60, 60), f(18), f(13)));
    p.fill(mask, face);
    Details::eye(p, f(50, 46), f(5), 0, 0.2f);
    Details::eye(p, f(70, 46), f(5), 0, 0.2f);
    p.fill(Path::ellipse(f(60, 56), f(3), f(2)), Colour::shade(fur, 0.4f));
    Details::smile(p, f(60, 62), f(14), f(5), f(2), kInk);
    Details::cheek(p, f(45, 58), f(4));
    Details::cheek(p, f(75, 58), f(4));
}

}  // namespace tools
