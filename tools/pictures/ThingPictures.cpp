/*
 * Paints buildings and objects as stacks of filled and outlined vector shapes, one function per
 * picture. Later calls cover earlier ones, so statement order decides what lies in front, and y
 * grows downward. Some pictures take their measures straight from the spec's width and height; the
 * others use a fixed design grid that Fit maps to the picture, where f(x, y) yields a point and
 * f(n) a length. A few read s.frame to choose a pose and draw it afresh. Detail that overshoots a
 * shape is cut by a clip, which the same function lifts again before drawing outside it.
 */
#include "tools/pictures/ThingPictures.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Colour.h"
#include "tools/pictures/Details.h"
#include "tools/pictures/Fit.h"

namespace tools {

namespace {

// Shared by the cottage, the fence's outlines and the boat's hull, so a change here recolours
// three pictures.
constexpr Rgba kWood = Colour::hex(0xB9804E);
constexpr Rgba kInk = Colour::hex(0x3A2E2A);
constexpr Rgba kGrass = Colour::hex(0x8CCB6A);

// The ellipse is centred on y, so the patch reaches ry below it. The cottage passes h - 7 with ry
// 6, which puts the lower edge at h - 1 and leaves room for half of the outline.
void grassPatch(Painter& p, float cx, float y, float rx, float ry) {
    p.shape(Path::ellipse({cx, y}, rx, ry),
            Paint::linear({0, y - ry}, Colour::shade(kGrass, -0.15f), {0, y + ry}, kGrass),
            Colour::shade(kGrass, 0.45f), 1.8f);
}

// Round lantern with ribs, caps and a tassel; used hanging under eaves and on its own.
void lanternShape(Painter& p, Point c, float rx, float ry) {
    // The point c is the centre of the body, not of the whole lantern. The tassel's tip hangs at
    // c.y + 2.05 * ry (1.75 + 0.3) and the upper cap starts at c.y - 1.12 * ry, so callers must
    // leave more room below than above.
    const Rgba red = Colour::hex(0xE54B3C), gold = Colour::hex(0xF3C04A);
    // The floor of 1.5 takes over once rx drops below 18.75, so the cord stays visible on a small
    // lantern.
    p.line({{c.x, c.y + ry}, {c.x, c.y + ry * 1.6f}}, std::max(1.5f, rx * 0.08f), gold);
    p.fill(Path::ellipse({c.x, c.y + ry * 1.75f}, rx * 0.12f, ry * 0.3f), gold);
    Path body = Path::ellipse(c, rx, ry);
    p.shadow(body, {0, 2}, 2, {120, 30, 20, 60});
    p.shape(
        body,
        Paint::radial({c.x - rx * 0.3f, c.y - ry * 0.3f}, rx * 1.3f, Colour::hex(0xFF8A6A), red),
        Colour::shade(red, 0.5f), std::max(1.2f, rx * 0.06f));
    p.clip(body);
    // The ribs are ellipses 2 units taller than the body, so their tips run past its edge and rely
    // on the clip. For k = 0 the half-width is just 0.5, which reads as a single upright line down
    // the middle.
    for (float k : {-0.55f, 0.0f, 0.55f})
        p.outline(Path::ellipse(c, rx * std::fabs(k) + 0.5f, ry + 2), std::max(1.0f, rx * 0.05f),
                  Colour::alpha(Colour::shade(red, 0.45f), 150));
    p.unclip();
    // Each cap straddles an end of the body, half of its height inside and half outside. They have
    // to follow unclip, or the outer halves would be cut away.
    for (float dy : {-1.0f, 1.0f})
        p.shape(Path::roundedRect(c.x - rx * 0.45f, c.y + dy * ry - ry * 0.12f, c.x + rx * 0.45f,
                                  c.y + dy * ry + ry * 0.12f, ry * 0.06f),
                gold, Colour::shade(gold, 0.45f), std::max(1.0f, rx * 0.05f));
}

}  // namespace

void ThingPictures::cottage(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    SeededRandom rnd = s.random();
    // hw is the full width of the walls, which stand at cx plus and minus hw / 2. Tying it to h as
    // well keeps the house from stretching in a wide picture: 300 by 150 gives min(126, 150) =
    // 126, while 400 by 150 gives min(168, 150) = 150.
    float hw = std::min(w * 0.42f, h * 1.0f), cx = w * 0.68f, foot = h - 8, eaves = h * 0.5f;
    grassPatch(p, w * 0.55f, h - 7, w * 0.45f, 6);
    // The chimney and its smoke first, so the roof overlaps the chimney's foot.
    float chx = cx + hw * 0.22f;
    // The roof's slope crosses the chimney at roughly 0.28 to 0.35 of h, so the foot at 0.42 ends
    // up behind the roof.
    p.shape(Path::rect(chx, h * 0.22f, chx + hw * 0.12f, h * 0.42f), Colour::hex(0xC0664A),
            Colour::hex(0x7A3A2A), 1.8f);
    // Frame 2 lifts the smoke and swells it by 15 percent; any other frame value draws the resting
    // pose.
    float rise = s.frame == 2 ? h * 0.06f : 0;
    for (int i = 0; i < 3; ++i) {
        float r = h * (0.035f + 0.015f * i) * (s.frame == 2 ? 1.15f : 1.0f);
        Point q{chx + hw * 0.06f - i * h * 0.08f - rise * 0.6f, h * 0.17f - i * h * 0.055f - rise};
        // Keeps a puff from leaving the top of the picture. With h = 100 in the resting pose, the
        // third puff has radius 6.5 and would be centred at y = 6, so it is pushed down to 7.5,
        // leaving 1 unit above it.
        q.y = std::max(q.y, r + 1);
        p.shape(Path::circle(q, r), {255, 255, 255, 220}, Colour::hex(0xC9D6E0), 1.2f);
    }
    Path walls = Path::rect(cx - hw / 2, eaves, cx + hw / 2, foot);
    p.shape(walls,
            Paint::linear({0, eaves}, Colour::hex(0xFFF4DE), {0, foot}, Colour::hex(0xF3DFC0)),
            Colour::hex(0x9A6A44), 2);
    const Rgba roofC = Colour::hex(0xE0694A);
    // The eaves overhang the walls by 12 percent of hw on each side and dip 4 units below the wall
    // top, which hides the join. This needs the roof to be drawn after the walls.
    Path roof = Path::polygon({{cx - hw / 2 - hw * 0.12f, eaves + 4},
                               {cx, h * 0.16f},
                               {cx + hw / 2 + hw * 0.12f, eaves + 4}},
                              6);
    p.shadow(roof, {0, 3}, 2, {80, 30, 20, 70});
    p.shape(roof,
            Paint::linear({0, h * 0.16f}, Colour::shade(roofC, -0.15f), {0, eaves},
                          Colour::shade(roofC, 0.1f)),
            Colour::shade(roofC, 0.5f), 2);
    p.clip(roof);
    // The tile rows are drawn wider than the roof and trimmed by the clip to its slopes. With h =
    // 100 they fall at y = 30, 38 and 46; the next, at 54, would lie below the eaves.
    for (float y = h * 0.3f; y < eaves; y += h * 0.08f)
        p.line({{cx - hw, y}, {cx + hw, y}}, 1.4f, Colour::alpha(Colour::shade(roofC, 0.4f), 130));
    p.unclip();
    // A round-topped door and a window with a flower box.
    float dw = hw * 0.22f;
    Path door = Path::polygon({{cx - dw / 2, foot},
                               {cx - dw / 2, foot - (foot - eaves) * 0.62f},
                               {cx + dw / 2, foot - (foot - eaves) * 0.62f},
                               {cx + dw / 2, foot}},
                              dw * 0.45f);
    p.shape(door, kWood, Colour::shade(kWood, 0.5f), 1.8f);
    p.fill(Path::circle({cx + dw * 0.25f, foot - (foot - eaves) * 0.3f}, 1.8f),
           Colour::hex(0xF3C04A));
    // ws is half the side of the window, so the pane spans wx - ws to wx + ws. The flowers and the
    // round window further on are placed from the same wx, wy and ws.
    float wx = cx - hw * 0.3f, wy = eaves + (foot - eaves) * 0.3f, ws = hw * 0.13f;
    p.shape(Path::roundedRect(wx - ws, wy - ws, wx + ws, wy + ws, 3), Colour::hex(0xBFE6F5),
            Colour::hex(0x9A6A44), 1.8f);
    p.line({{wx, wy - ws}, {wx, wy + ws}}, 1.5f, Colour::hex(0x9A6A44));
    p.line({{wx - ws, wy}, {wx + ws, wy}}, 1.5f, Colour::hex(0x9A6A44));
    for (int i = -1; i <= 1; ++i)
        Details::daisy(p, {wx + i * ws * 0.7f, wy + ws + 3}, 3, Colour::hex(0xFF8FA8),
                       Colour::hex(0xFFD24D));
    float ex = cx + hw * 0.3f;
    p.shape(Path::circle({ex, wy}, ws * 0.8f), Colour::hex(0xBFE6F5), Colour::hex(0x9A6A44), 1.8f);
    // A little fence leading off to the left.
    for (float x = cx - hw / 2 - 8; x > w * 0.3f; x -= 12) {
        // x is the middle of a picket, and the row starts 8 units from the wall and steps left by
        // 12. In a 300 by 150 picture the wall is at 141, so pickets stand at 133, 121, 109 and
        // 97, and 85 falls beyond the limit of 90.
        p.shape(Path::polygon({{x - 3, foot},
                               {x - 3, foot - h * 0.16f},
                               {x, foot - h * 0.2f},
                               {x + 3, foot - h * 0.16f},
                               {x + 3, foot}},
                              1),
                Colour::hex(0xF0D7A8), Colour::shade(kWood, 0.4f), 1.2f);
    }
    p.line({{w * 0.3f, foot - h * 0.1f}, {cx - hw / 2, foot - h * 0.1f}}, 2,
           Colour::shade(kWood, 0.2f));
    (void)rnd;
}

void ThingPictures::pavilion(Painter& p, const PictureSpec& s) {
    // Coordinates from here on are in a 300 by 200 grid whose middle line is x = 150. The building
    // is symmetric about it, so moving a part on one side means moving its partner at 300 - x too.
    Fit f(s, 300, 200, true);
    grassPatch(p, f(150, 188).x, f(150, 188).y, f(145), f(10));
    const Rgba stone = Colour::hex(0xC8C2B4), red = Colour::hex(0xC8443A),
               roofC = Colour::hex(0x3F7F7A);
    p.shape(Path::roundedRect(f(45, 160).x, f(45, 160).y, f(255, 184).x, f(255, 184).y, f(4)),
            stone, Colour::shade(stone, 0.5f), f(2));
    // The steps overlap the platform's front edge, and the line at 181 splits the block halfway
    // between 172 and 190 into two treads.
    p.shape(Path::rect(f(120, 172).x, f(120, 172).y, f(180, 190).x, f(180, 190).y),
            Colour::shade(stone, 0.08f), Colour::shade(stone, 0.5f), f(1.6f));
    p.line({f(120, 181), f(180, 181)}, f(1.2f), Colour::shade(stone, 0.4f));
    // The pillars are 12 wide and run one unit into the platform, whose top is at 160, so no gap
    // shows. The wide middle bay, 122 to 178, is left open for the steps and the lantern.
    for (float x : {72.0f, 116.0f, 184.0f, 228.0f})
        p.shape(Path::rect(f(x - 6, 98).x, f(x - 6, 98).y, f(x + 6, 161).x, f(x + 6, 161).y),
                Paint::linear(f(x - 6, 0), Colour::shade(red, -0.2f), f(x + 6, 0),
                              Colour::shade(red, 0.2f)),
                Colour::shade(red, 0.5f), f(1.6f));
    // Railings between the pillars.
    for (auto [a, b] : {std::pair{78.0f, 110.0f}, std::pair{190.0f, 222.0f}}) {
        // The pairs are the facing edges of neighbouring pillars: 72 + 6 = 78 and 116 - 6 = 110 on
        // the left, 190 and 222 on the right. Moving a pillar means changing these as well.
        p.line({f(a, 140), f(b, 140)}, f(3), Colour::hex(0x9A4A32));
        p.line({f(a, 152), f(b, 152)}, f(2), Colour::hex(0x9A4A32));
        // Posts on the left fall at 84, 92, 100 and 108, which leaves 6 units at one end and 2 at
        // the other.
        for (float x = a + 6; x < b; x += 8)
            p.line({f(x, 140), f(x, 152)}, f(1.5f), Colour::hex(0x9A4A32));
    }
    // This beam covers the pillar tops, which start at 98, and its lower edge at 106 is where the
    // lantern's cord begins.
    p.fill(Path::rect(f(55, 96).x, f(55, 96).y, f(245, 106).x, f(245, 106).y),
           Colour::hex(0x9A4A32));
    // The roof sweeps up at its corners.
    Path roof;
    // The outline runs from the left tip along the eaves to the right tip, then back over the
    // ridge. The tips sit at 70, 28 units above the flat eaves at 98, and that difference makes
    // the upward sweep.
    roof.moveTo(f(8, 70))
        .quadTo(f(40, 98), f(80, 98))
        .lineTo(f(220, 98))
        .quadTo(f(260, 98), f(292, 70));
    roof.quadTo(f(250, 66), f(200, 40))
        .lineTo(f(160, 26))
        .lineTo(f(140, 26))
        .lineTo(f(100, 40))
        .quadTo(f(50, 66), f(8, 70));
    roof.close();
    p.shadow(roof, {0, f(3)}, 2, {30, 50, 50, 80});
    p.shape(
        roof,
        Paint::linear(f(0, 26), Colour::shade(roofC, -0.2f), f(0, 98), Colour::shade(roofC, 0.15f)),
        Colour::shade(roofC, 0.55f), f(2.2f));
    p.clip(roof);
    // Each line starts on the ridge at 45 percent of its distance from the middle and fans out
    // downwards: the one ending at x = 30 starts at 150 - 120 * 0.45 = 96. The lower ends at 100
    // pass the eaves and are clipped.
    for (float x = 30; x < 280; x += 14)
        p.line({f(150 + (x - 150) * 0.45f, 26), f(x, 100)}, f(1.4f),
               Colour::alpha(Colour::shade(roofC, -0.4f), 90));
    p.unclip();
    p.line(Path::smoothLine({f(8, 70), f(40, 96), f(80, 98), f(220, 98), f(260, 96), f(292, 70)}),
           f(3), Colour::hex(0xE9B94A));
    p.shape(Path::circle(f(150, 18), f(7)), Colour::hex(0xF3C04A), Colour::hex(0xA8781E), f(1.5f));
    p.line({f(150, 106), f(150, 114)}, f(1.5f), Colour::hex(0x7A3A2A));
    // Drawn last so that it hangs in front. Its upper cap begins at 124 - 11.2 = 112.8 and covers
    // the cord's end at 114; the tassel ends at 144.5, clear of the platform at 160.
    lanternShape(p, f(150, 124), f(11), f(10));
}

void ThingPictures::fence(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    // One generator serves the pickets first and the flowers afterwards, so changing the number of
    // pickets, or the draws made for each, also moves the flowers.
    SeededRandom rnd = s.random();
    const Rgba wood = Colour::hex(0xEBCB98), rim = Colour::shade(kWood, 0.45f);
    float foot = h - 6, pw = std::max(10.0f, w * 0.05f), top = h * 0.2f;
    grassPatch(p, w / 2, h - 6, w / 2 - 2, 6);
    // The two rails go down before the pickets, so that they show only in the gaps between them.
    for (float y : {top + (foot - top) * 0.3f, top + (foot - top) * 0.7f})
        p.shape(Path::roundedRect(4, y - pw * 0.3f, w - 4, y + pw * 0.3f, 2),
                Colour::shade(wood, 0.08f), rim, 1.6f);
    // Pickets are pw wide and 1.7 * pw apart, and the limit keeps the last one's right edge inside
    // the picture. With w = 200, pw is 10 and x runs 10, 27 and so on to 180, eleven pickets in
    // total.
    for (float x = pw; x < w - pw * 0.5f; x += pw * 1.7f) {
        // Only the tip height varies; the feet stay on one line. The shoulders and the nail are
        // measured from t, so they move along with the tip.
        float t = top + rnd.range(-3, 3);
        Path picket = Path::polygon({{x - pw / 2, foot},
                                     {x - pw / 2, t + pw * 0.5f},
                                     {x, t},
                                     {x + pw / 2, t + pw * 0.5f},
                                     {x + pw / 2, foot}},
                                    2);
        p.shape(picket,
                Paint::linear({x - pw / 2, 0}, Colour::shade(wood, -0.2f), {x + pw / 2, 0}, wood),
                rim, 1.6f);
        p.fill(Path::circle({x, t + pw * 0.9f}, 1.4f), Colour::shade(wood, 0.5f));
    }
    for (int i = 0; i < 4; ++i) {
        float x = rnd.range(w * 0.1f, w * 0.9f);
        p.line(Path::smoothLine({{x, foot}, {x + 3, foot - h * 0.2f}, {x - 2, foot - h * 0.35f}}),
               2, Colour::hex(0x5E9F45));
        // The flower is centred on the last point of the stem, so the two positions must change
        // together. Even values of i give white petals, odd ones the other colour.
        Details::daisy(p, {x - 2, foot - h * 0.35f}, std::max(4.0f, h * 0.06f),
                       i % 2 ? Colour::hex(0xFF8FA8) : Colour::hex(0xFFFFFF),
                       Colour::hex(0xF7C23A));
    }
    // The tufts come last so that they overlap the feet of the pickets and stems.
    for (float x = 8; x < w; x += 18)
        Details::tuft(p, {x, foot + 2}, h * 0.12f, Colour::hex(0x6DB24F));
}

void ThingPictures::book(Painter& p, const PictureSpec& s) {
    Fit f(s, 120, 80);
    const Rgba cover = Colour::hex(0x4FA3D9), paper = Colour::hex(0xFFF8E6),
               edge = Colour::hex(0xC9B58F);
    p.shadow(f.box(6, 24, 114, 74, 4), {0, 2}, 2, {40, 40, 60, 70});
    p.shape(Path::polygon({f(6, 26), f(60, 30), f(114, 26), f(114, 72), f(60, 76), f(6, 72)}, f(3)),
            cover, Colour::shade(cover, 0.5f), f(1.8f));
    // Builds one page hinged on the spine at x = 60. The side follows from outerX, and lift raises
    // the outer edge and the curve's control points while both spine corners stay put, so a
    // turning page remains attached.
    auto page = [&](float outerX, float lift) {
        float dir = outerX < 60 ? -1.0f : 1.0f;
        Path pg;
        pg.moveTo(f(60, 30))
            .quadTo(f(60 + dir * 20, 22 - lift), f(outerX, 24 - lift))
            .lineTo(f(outerX, 68 - lift));
        pg.quadTo(f(60 + dir * 20, 66 - lift), f(60, 72)).close();
        return pg;
    };
    for (float outer : {10.0f, 110.0f}) {
        p.shape(page(outer, 0), paper, edge, f(1.2f));
        float dir = outer < 60 ? -1.0f : 1.0f;
        for (int i = 0; i < 4; ++i) {
            // Text lines lie at y = 34, 42, 50 and 58, rising by one unit towards the outer edge.
            // They span 10 to 42 units from the spine, inside the page's width of 50.
            float y = 34 + i * 8;
            p.line({f(60 + dir * 10, y), f(60 + dir * 42, y - 1)}, f(1.6f), Colour::hex(0xB8B0A0));
        }
    }
    // Frames 2 to 4: a page on its way over from right to left.
    const float turn[] = {0, 50, 95, 140};
    // Clamping keeps the index within the four angles: frame 0 is drawn as 1 and frame 9 as 4.
    // Frame 1 has angle 0, which skips the turning page.
    float deg = turn[std::clamp(s.frame, 1, 4) - 1];
    if (deg > 0) {
        float rad = deg * std::numbers::pi_v<float> / 180;
        // The page's edge follows a half circle seen from the side, flattened to 26 in height. At
        // 50 degrees outer is about 92 and lift about 20; at 95 degrees outer is about 56, past
        // the spine, so page() switches to the left side by itself.
        float outer = 60 + 50 * std::cos(rad), lift = 26 * std::sin(rad);
        p.shadow(page(outer, lift), {0, 2}, 2, {60, 50, 30, 60});
        p.shape(page(outer, lift), Colour::shade(paper, 0.04f), edge, f(1.2f));
    }
    // Drawn after the pages to cover the seam where they meet.
    p.line({f(60, 30), f(60, 72)}, f(1.4f), edge);
}

void ThingPictures::jar(Painter& p, const PictureSpec& s) {
    Fit f(s, 150, 180, true);
    const Rgba clay = Colour::hex(0xD9884E), rim = Colour::shade(clay, 0.5f);
    // Frames 1 to 5 tip the jar over its right foot and back; water pours in 3 and 4.
    const float tilt[] = {0, 22, 44, 58, 28};
    int frame = std::clamp(s.frame, 1, 5);
    // Parts of the jar must pass through tip to turn together. The ground shadow and the vessel on
    // the right are left out because they stay still.
    Transform tip = Transform::rotation(tilt[frame - 1], f(68, 172));
    Details::groundShadow(p, f(75, 172), f(50));
    p.shape(f.box(100, 150, 146, 174, 10), Colour::hex(0xBFE6F5), Colour::hex(0x6FA6C0), f(1.6f));
    p.fill(Path::ellipse(f(123, 154), f(19), f(4)), Colour::hex(0x7EC8E3));
    Path body;
    body.moveTo(f(38, 86))
        .cubicTo(f(10, 100), f(14, 166), f(30, 172))
        .lineTo(f(66, 172))
        .cubicTo(f(82, 166), f(86, 100), f(58, 86))
        .close();
    body = body.transformed(tip);
    // The gradient's end points are turned too; otherwise the shading would stay fixed while the
    // jar tips beneath it.
    p.shape(body,
            Paint::linear(tip.apply(f(20, 0)), Colour::shade(clay, -0.25f), tip.apply(f(80, 0)),
                          Colour::shade(clay, 0.15f)),
            rim, f(2));
    p.clip(body);
    // The band is wider than the jar and the clip trims it to the curved sides. The dots run along
    // its middle line, y = 122; only their centres need turning, since a circle looks the same at
    // any angle.
    p.fill(f.box(0, 118, 100, 126).transformed(tip), Colour::hex(0xF3C04A));
    for (float x = 16; x < 84; x += 10)
        p.fill(Path::circle(tip.apply(f(x, 122)), f(1.8f)), Colour::hex(0xA8502A));
    p.unclip();
    // The neck covers the flat top of the body at y = 86. It reaches above the body, so it has to
    // be drawn after unclip.
    p.shape(f.box(34, 78, 62, 88, 3).transformed(tip), Colour::shade(clay, -0.1f), rim, f(1.8f));
    for (float side : {-1.0f, 1.0f})
        p.outline(Path::arcBand(f(48 + side * 22, 100), f(6), f(9), side < 0 ? 90.0f : -90.0f,
                                side < 0 ? 270.0f : 90.0f)
                      .transformed(tip),
                  f(1.4f), rim);
    // The water, over the jar it runs out of.
    Point mouth = tip.apply(f(48, 80)), out = tip.apply(f(48, 66));
    if (frame == 3 || frame == 4) {
        // After out, the stream no longer follows the tilt: its third point is set 8 across and 24
        // down from out in picture terms, and its last is a fixed spot in the vessel, just below
        // the water surface centred at 154.
        std::vector<Point> stream =
            Path::smoothLine({mouth, out, {out.x + f(8), out.y + f(24)}, f(122, 156)});
        p.line(stream, f(frame == 4 ? 8.0f : 5.0f), Colour::hex(0x8FD3EE));
        p.line(stream, f(1.8f), {255, 255, 255, 210});
    } else if (frame == 5) {
        // The last drops are offset from the turned mouth in picture terms, so they lie one below
        // the other however far the jar leans.
        for (float dy : {12.0f, 26.0f})
            p.fill(Path::ellipse({mouth.x + f(3), mouth.y + f(dy)}, f(2.5f), f(3.5f)),
                   Colour::hex(0x9FDCF2));
    }
}

void ThingPictures::lantern(Painter& p, const PictureSpec& s) {
    Fit f(s, 80, 110);
    p.line({f(40, 0), f(40, 18)}, f(1.6f), Colour::hex(0x7A3A2A));
    p.shape(Path::arcBand(f(40, 8), f(4), f(6), 180, 360), Colour::hex(0xF3C04A),
            Colour::hex(0xA8781E), f(1));
    // The body's centre and size are chosen to fill the 80 by 110 grid: the cap starts at 50 -
    // 31.36 = 18.64, just under the cord's end at 18, and the tassel's tip reaches 50 + 57.4 =
    // 107.4.
    lanternShape(p, f(40, 50), f(30), f(28));
}

void ThingPictures::ball(Painter& p, const PictureSpec& s) {
    Point c{s.w() / 2, s.h() / 2 - 1};
    // The shorter side sets the radius, so the ball stays round in any format. At 100 by 80, r is
    // 37 and the centre's y is 39; the ball ends at 76 and its shadow, 2 lower, still fits.
    float r = std::min(s.w(), s.h()) / 2 - 3;
    Path disc = Path::circle(c, r);
    p.shadow(disc, {0, 2}, 2, {40, 40, 60, 80});
    p.fill(disc, Colour::hex(0xE8483A));
    p.clip(disc);
    // A narrower ellipse over a wider one leaves a white stripe on each side of the blue. Both are
    // 5 percent taller than the ball, so the clip rounds off their ends.
    p.fill(Path::ellipse(c, r * 0.62f, r * 1.05f), Colour::hex(0xFFFFFF));
    p.fill(Path::ellipse(c, r * 0.28f, r * 1.05f), Colour::hex(0x4FA3D9));
    p.fill(Path::rect(c.x - r, c.y - r * 0.16f, c.x + r, c.y + r * 0.16f), Colour::hex(0xFFD24D));
    // A translucent wash over the finished stripes shades them as one surface; drawn earlier, it
    // would be hidden by them.
    p.fill(Path::circle(c, r), Paint::radial({c.x - r * 0.4f, c.y - r * 0.4f}, r * 1.6f,
                                             {255, 255, 255, 60}, {0, 0, 40, 70}));
    p.unclip();
    p.outline(disc, 2, Colour::hex(0x8A2A24));
    p.fill(Path::ellipse({c.x - r * 0.4f, c.y - r * 0.45f}, r * 0.25f, r * 0.15f, -35),
           {255, 255, 255, 190});
}

void ThingPictures::balloons(Painter& p, const PictureSpec& s) {
    Fit f(s, 200, 200);
    // Centres are stored already mapped to the picture, so later offsets are added as lengths such
    // as f(36) and must not be mapped as points again.
    struct Balloon {
        Point c;
        Rgba colour;
    } all[] = {{f(62, 60), Colour::hex(0x4FA3D9)},
               {f(138, 56), Colour::hex(0xFFD24D)},
               {f(100, 44), Colour::hex(0xE8483A)}};
    Point knot = f(100, 182);
    // Strings get a loop of their own so that each lies behind all the balloons. Bending 6 units
    // right of the midpoint gives the first one a middle point at x = (62 + 100) / 2 + 6 = 87.
    for (const Balloon& b : all)
        p.line(
            Path::smoothLine({{b.c.x, b.c.y + f(36)}, {(b.c.x + knot.x) / 2 + f(6), f(130)}, knot}),
            f(1.4f), Colour::hex(0x7A6A5A));
    // Array order is stacking order here: the middle balloon is last and overlaps the other two.
    // The small triangle is drawn before its balloon, which hides the tip tucked 2 units inside.
    for (const Balloon& b : all) {
        Path shape = Path::ellipse(b.c, f(30), f(36));
        p.shape(Path::polygon({{b.c.x, b.c.y + f(34)},
                               {b.c.x - f(5), b.c.y + f(42)},
                               {b.c.x + f(5), b.c.y + f(42)}},
                              f(1)),
                b.colour, Colour::shade(b.colour, 0.5f), f(1.2f));
        p.shape(shape,
                Paint::radial({b.c.x - f(10), b.c.y - f(12)}, f(44),
                              Colour::shade(b.colour, -0.35f), b.colour),
                Colour::shade(b.colour, 0.5f), f(2));
        p.fill(Path::ellipse({b.c.x - f(11), b.c.y - f(13)}, f(6), f(10), 25),
               {255, 255, 255, 150});
    }
    // The bow is drawn last because it covers the point where the strings meet.
    Path bow = Path::ellipse({knot.x - f(6), knot.y}, f(6), f(4), 20)
                   .add(Path::ellipse({knot.x + f(6), knot.y}, f(6), f(4), -20));
    p.shape(bow, Colour::hex(0xF58FB2), Colour::hex(0xB85A7A), f(1.2f));
}

void ThingPictures::hotAirBalloon(Painter& p, const PictureSpec& s) {
    Fit f(s, 100, 150);
    Path envelope;
    envelope.moveTo(f(50, 104))
        .cubicTo(f(20, 84), f(4, 62), f(6, 46))
        .cubicTo(f(6, 18), f(26, 4), f(50, 4));
    envelope.cubicTo(f(74, 4), f(94, 18), f(94, 46))
        .cubicTo(f(96, 62), f(80, 84), f(50, 104))
        .close();
    // The ropes end at y = 124, 2 units below the basket's top edge, and the basket drawn later
    // hides their ends.
    for (float side : {-1.0f, 1.0f})
        p.line({f(50 + side * 20, 92), f(50 + side * 14, 124)}, f(1.4f), Colour::hex(0x7A5A3A));
    p.shadow(envelope, {0, 3}, 2, {40, 40, 60, 70});
    p.fill(envelope, Colour::hex(0xE8483A));
    p.clip(envelope);
    // The stripes reach from y = -8 to 108, past both ends of the envelope, and the band below
    // them spans the whole picture. The clip cuts them to the balloon's outline, which is stroked
    // after unclip to keep its full width.
    for (float x : {-30.0f, 0.0f, 30.0f})
        p.fill(Path::ellipse(f(50 + x, 50), f(8), f(58)),
               x == 0 ? Colour::hex(0xFFD24D) : Colour::hex(0xFFFFFF));
    p.fill(Path::rect(0, f(0, 60).y, s.w(), f(0, 66).y), Colour::alpha(Colour::hex(0x4FA3D9), 230));
    p.fill(envelope, Paint::radial(f(34, 30), f(70), {255, 255, 255, 60}, {0, 0, 40, 60}));
    p.unclip();
    p.outline(envelope, f(2), Colour::hex(0x8A2A24));
    const Rgba wicker = Colour::hex(0xB9804E);
    p.shape(f.box(36, 122, 64, 142, 4), wicker, Colour::shade(wicker, 0.5f), f(1.6f));
    for (float y : {128.0f, 135.0f})
        p.line({f(38, y), f(62, y)}, f(1), Colour::shade(wicker, 0.4f));
}

void ThingPictures::kite(Painter& p, const PictureSpec& s) {
    Fit f(s, 150, 150);
    Point top = f(80, 8), left = f(34, 52), right = f(126, 52), foot = f(80, 118), mid = f(80, 52);
    // A tail of bows, waving off to the lower left.
    std::vector<Point> tail =
        Path::smoothLine({foot, f(70, 130), f(48, 128), f(30, 140), f(12, 144)});
    p.line(tail, f(1.4f), Colour::hex(0x7A6A5A));
    // Bows sit at each quarter of the tail's points; with 40 points that is 10, 20 and 30. The
    // step is a quarter of the count, so smoothLine has to return at least four points for the
    // loop to advance.
    for (std::size_t i = tail.size() / 4; i < tail.size(); i += tail.size() / 4) {
        Point b = tail[i];
        p.shape(Path::ellipse({b.x - f(4), b.y}, f(5), f(3), 30)
                    .add(Path::ellipse({b.x + f(4), b.y}, f(5), f(3), -30)),
                Colour::hex(0xFFD24D), Colour::hex(0xB08A2A), f(1));
    }
    const Rgba colours[] = {Colour::hex(0xE8483A), Colour::hex(0xFFD24D), Colour::hex(0x4FA3D9),
                            Colour::hex(0x7CC35C)};
    // Each triangle takes the colour at the same index, going upper left, upper right, lower
    // right, lower left. They share the point mid, so moving a corner leaves no gap between them.
    Point quads[][3] = {{top, mid, left}, {top, right, mid}, {mid, right, foot}, {left, mid, foot}};
    Path whole = Path::polygon({top, right, foot, left}, f(3));
    p.shadow(whole, {0, 3}, 2, {40, 40, 60, 70});
    for (int i = 0; i < 4; ++i)
        p.fill(Path::polygon({quads[i][0], quads[i][1], quads[i][2]}), colours[i]);
    p.outline(whole, f(2), Colour::hex(0x6A4A3A));
    // The two spars follow the seams between the coloured triangles and hide them, so they come
    // after the fills but before the face.
    p.line({top, foot}, f(2), Colour::hex(0x8A6A4A));
    p.line({left, right}, f(2), Colour::hex(0x8A6A4A));
    Details::eye(p, f(70, 44), f(5), 0, 0.1f);
    Details::eye(p, f(90, 44), f(5), 0, 0.1f);
    Details::smile(p, f(80, 60), f(18), f(6), f(2), kInk);
    Details::cheek(p, f(64, 56), f(5));
    Details::cheek(p, f(96, 56), f(5));
}

void ThingPictures::boat(Painter& p, const PictureSpec& s) {
    Fit f(s, 160, 120);
    Path wave = Path::ellipse(f(80, 106), f(76), f(12));
    p.shape(wave, Paint::linear(f(0, 94), Colour::hex(0xA9E0F0), f(0, 118), Colour::hex(0x5AAAD0)),
            Colour::hex(0x4E93BA), f(1.8f));
    // The mast runs down to y = 92, below the hull's top edge at 84, so the hull drawn later hides
    // its foot. The sails keep 4 units clear on either side of it.
    p.line({f(80, 14), f(80, 92)}, f(3), Colour::hex(0x7A5A3A));
    Path sail = Path::polygon({f(84, 16), f(132, 80), f(84, 82)}, f(4));
    p.shape(sail, Paint::linear(f(84, 0), {255, 255, 255, 255}, f(132, 0), Colour::hex(0xE8EEF2)),
            Colour::hex(0x9AA8B4), f(1.8f));
    Path jib = Path::polygon({f(76, 24), f(76, 82), f(40, 82)}, f(4));
    p.shape(jib, Colour::hex(0xFFE8A8), Colour::hex(0xC0A060), f(1.8f));
    p.shape(Path::polygon({f(80, 10), f(98, 15), f(80, 20)}, f(1)), Colour::hex(0xE8483A),
            Colour::hex(0x8A2A24), f(1));
    Path hull;
    hull.moveTo(f(22, 84))
        .lineTo(f(140, 84))
        .quadTo(f(130, 106), f(110, 106))
        .lineTo(f(50, 106))
        .quadTo(f(30, 104), f(22, 84))
        .close();
    p.shape(hull,
            Paint::linear(f(0, 84), Colour::shade(kWood, -0.1f), f(0, 106),
                          Colour::shade(kWood, 0.15f)),
            Colour::shade(kWood, 0.5f), f(2));
    // The stripe needs no clip: at its lower edge, y = 92, the hull's curved sides are at about x
    // = 26 and 136, just outside its ends at 28 and 134.
    p.fill(f.box(28, 88, 134, 92), Colour::hex(0xE8483A));
    for (float x : {60.0f, 80.0f, 100.0f})
        p.shape(Path::circle(f(x, 97), f(3)), Colour::hex(0xBFE6F5), Colour::shade(kWood, 0.5f),
                f(1));
}

void ThingPictures::sun(Painter& p, const PictureSpec& s) {
    Point c{s.w() / 2, s.h() / 2};
    float r = std::min(s.w(), s.h()) * 0.26f;
    // Frames 1 to 3: the rays turn and breathe, and the sun winks on the last.
    int frame = std::clamp(s.frame, 1, 3);
    // Turns of 0, 10 and 20 degrees give three distinct poses, since long and short rays alternate
    // and the pattern repeats only after 60 degrees. A frame outside 1 to 3 is drawn as the
    // nearest of them.
    float turn = 10.0f * (frame - 1), reach = frame == 2 ? 1.1f : (frame == 3 ? 0.95f : 1.0f);
    Path rays;
    for (int i = 0; i < 12; ++i) {
        float a = turn + 30.0f * i;
        // Even rays are long, odd ones short. In frame 1 a long tip lies at 1.12r + 0.8r = 1.92r,
        // about 0.499 of the shorter side, so it just fits within the half available.
        float len = r * (i % 2 ? 0.55f : 0.8f) * reach;
        // A ray's base spans 18 of its 30 degrees and starts at 1.08r, leaving gaps between
        // neighbours and a thin ring around the disc. Joining the rays in one path lets a single
        // gradient run outwards through them.
        rays.add(Path::polygon(
            {polar(c, r * 1.08f, a - 9), polar(c, r * 1.12f + len, a), polar(c, r * 1.08f, a + 9)},
            r * 0.06f));
    }
    // The glow fades to zero alpha exactly at its rim, so no edge shows. It is painted first,
    // beneath the rays and the disc.
    p.fill(Path::circle(c, r * 1.9f),
           Paint::radial(c, r * 1.9f, {255, 230, 120, 120}, {255, 230, 120, 0}));
    p.shape(rays, Paint::radial(c, r * 2, Colour::hex(0xFFD24D), Colour::hex(0xFFB23A)),
            Colour::hex(0xE08A2A), 1.5f);
    Path disc = Path::circle(c, r);
    p.shape(disc,
            Paint::radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.3f, Colour::hex(0xFFF0A0),
                          Colour::hex(0xFFC02E)),
            Colour::hex(0xE08A2A), 2);
    Details::eye(p, {c.x - r * 0.35f, c.y - r * 0.1f}, r * 0.13f, 0, 0.1f);
    // Only the right eye changes for the wink; both versions use the same place and size, so the
    // face does not shift between frames.
    if (frame == 3)
        Details::closedEye(p, {c.x + r * 0.35f, c.y - r * 0.1f}, r * 0.13f, kInk);
    else
        Details::eye(p, {c.x + r * 0.35f, c.y - r * 0.1f}, r * 0.13f, 0, 0.1f);
    Details::smile(p, {c.x, c.y + r * 0.3f}, r * 0.6f, r * 0.25f, 2.5f, kInk);
    Details::cheek(p, {c.x - r * 0.6f, c.y + r * 0.25f}, r * 0.18f);
    Details::cheek(p, {c.x + r * 0.6f, c.y + r * 0.25f}, r * 0.18f);
}

}  // namespace tools
