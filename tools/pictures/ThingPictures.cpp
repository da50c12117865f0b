#include "tools/pictures/ThingPictures.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Colour.h"
#include "tools/pictures/Details.h"
#include "tools/pictures/Fit.h"

namespace tools {

namespace {

constexpr Rgba kWood = Colour::hex(0xB9804E);
constexpr Rgba kInk = Colour::hex(0x3A2E2A);
constexpr Rgba kGrass = Colour::hex(0x8CCB6A);

void grassPatch(Painter& p, float cx, float y, float rx, float ry) {
    p.shape(Path::ellipse({cx, y}, rx, ry),
            Paint::linear({0, y - ry}, Colour::shade(kGrass, -0.15f), {0, y + ry}, kGrass),
            Colour::shade(kGrass, 0.45f), 1.8f);
}

// Round lantern with ribs, caps and a tassel; used hanging under eaves and on its own.
void lanternShape(Painter& p, Point c, float rx, float ry) {
    const Rgba red = Colour::hex(0xE54B3C), gold = Colour::hex(0xF3C04A);
    p.line({{c.x, c.y + ry}, {c.x, c.y + ry * 1.6f}}, std::max(1.5f, rx * 0.08f), gold);
    p.fill(Path::ellipse({c.x, c.y + ry * 1.75f}, rx * 0.12f, ry * 0.3f), gold);
    Path body = Path::ellipse(c, rx, ry);
    p.shadow(body, {0, 2}, 2, {120, 30, 20, 60});
    p.shape(
        body,
        Paint::radial({c.x - rx * 0.3f, c.y - ry * 0.3f}, rx * 1.3f, Colour::hex(0xFF8A6A), red),
        Colour::shade(red, 0.5f), std::max(1.2f, rx * 0.06f));
    p.clip(body);
    for (float k : {-0.55f, 0.0f, 0.55f})
        p.outline(Path::ellipse(c, rx * std::fabs(k) + 0.5f, ry + 2), std::max(1.0f, rx * 0.05f),
                  Colour::alpha(Colour::shade(red, 0.45f), 150));
    p.unclip();
    for (float dy : {-1.0f, 1.0f})
        p.shape(Path::roundedRect(c.x - rx * 0.45f, c.y + dy * ry - ry * 0.12f, c.x + rx * 0.45f,
                                  c.y + dy * ry + ry * 0.12f, ry * 0.06f),
                gold, Colour::shade(gold, 0.45f), std::max(1.0f, rx * 0.05f));
}

}  // namespace

void ThingPictures::cottage(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    SeededRandom rnd = s.random();
    float hw = std::min(w * 0.42f, h * 1.0f), cx = w * 0.68f, foot = h - 8, eaves = h * 0.5f;
    grassPatch(p, w * 0.55f, h - 7, w * 0.45f, 6);
    // The chimney and its smoke first, so the roof overlaps the chimney's foot.
    float chx = cx + hw * 0.22f;
    p.shape(Path::rect(chx, h * 0.22f, chx + hw * 0.12f, h * 0.42f), Colour::hex(0xC0664A),
            Colour::hex(0x7A3A2A), 1.8f);
    float rise = s.frame == 2 ? h * 0.06f : 0;
    for (int i = 0; i < 3; ++i) {
        float r = h * (0.035f + 0.015f * i) * (s.frame == 2 ? 1.15f : 1.0f);
        Point q{chx + hw * 0.06f - i * h * 0.08f - rise * 0.6f, h * 0.17f - i * h * 0.055f - rise};
        q.y = std::max(q.y, r + 1);
        p.shape(Path::circle(q, r), {255, 255, 255, 220}, Colour::hex(0xC9D6E0), 1.2f);
    }
    Path walls = Path::rect(cx - hw / 2, eaves, cx + hw / 2, foot);
    p.shape(walls,
            Paint::linear({0, eaves}, Colour::hex(0xFFF4DE), {0, foot}, Colour::hex(0xF3DFC0)),
            Colour::hex(0x9A6A44), 2);
    const Rgba roofC = Colour::hex(0xE0694A);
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
    Fit f(s, 300, 200, true);
    grassPatch(p, f(150, 188).x, f(150, 188).y, f(145), f(10));
    const Rgba stone = Colour::hex(0xC8C2B4), red = Colour::hex(0xC8443A),
               roofC = Colour::hex(0x3F7F7A);
    p.shape(Path::roundedRect(f(45, 160).x, f(45, 160).y, f(255, 184).x, f(255, 184).y, f(4)),
            stone, Colour::shade(stone, 0.5f), f(2));
    p.shape(Path::rect(f(120, 172).x, f(120, 172).y, f(180, 190).x, f(180, 190).y),
            Colour::shade(stone, 0.08f), Colour::shade(stone, 0.5f), f(1.6f));
    p.line({f(120, 181), f(180, 181)}, f(1.2f), Colour::shade(stone, 0.4f));
    for (float x : {72.0f, 116.0f, 184.0f, 228.0f})
        p.shape(Path::rect(f(x - 6, 98).x, f(x - 6, 98).y, f(x + 6, 161).x, f(x + 6, 161).y),
                Paint::linear(f(x - 6, 0), Colour::shade(red, -0.2f), f(x + 6, 0),
                              Colour::shade(red, 0.2f)),
                Colour::shade(red, 0.5f), f(1.6f));
    // Railings between the pillars.
    for (auto [a, b] : {std::pair{78.0f, 110.0f}, std::pair{190.0f, 222.0f}}) {
        p.line({f(a, 140), f(b, 140)}, f(3), Colour::hex(0x9A4A32));
        p.line({f(a, 152), f(b, 152)}, f(2), Colour::hex(0x9A4A32));
        for (float x = a + 6; x < b; x += 8)
            p.line({f(x, 140), f(x, 152)}, f(1.5f), Colour::hex(0x9A4A32));
    }
    p.fill(Path::rect(f(55, 96).x, f(55, 96).y, f(245, 106).x, f(245, 106).y),
           Colour::hex(0x9A4A32));
    // The roof sweeps up at its corners.
    Path roof;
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
    for (float x = 30; x < 280; x += 14)
        p.line({f(150 + (x - 150) * 0.45f, 26), f(x, 100)}, f(1.4f),
               Colour::alpha(Colour::shade(roofC, -0.4f), 90));
    p.unclip();
    p.line(Path::smoothLine({f(8, 70), f(40, 96), f(80, 98), f(220, 98), f(260, 96), f(292, 70)}),
           f(3), Colour::hex(0xE9B94A));
    p.shape(Path::circle(f(150, 18), f(7)), Colour::hex(0xF3C04A), Colour::hex(0xA8781E), f(1.5f));
    p.line({f(150, 106), f(150, 114)}, f(1.5f), Colour::hex(0x7A3A2A));
    lanternShape(p, f(150, 124), f(11), f(10));
}

void ThingPictures::fence(Painter&, const PictureSpec&) {}
void ThingPictures::book(Painter&, const PictureSpec&) {}
void ThingPictures::jar(Painter&, const PictureSpec&) {}
void ThingPictures::lantern(Painter&, const PictureSpec&) {}
void ThingPictures::ball(Painter&, const PictureSpec&) {}
void ThingPictures::balloons(Painter&, const PictureSpec&) {}
void ThingPictures::hotAirBalloon(Painter&, const PictureSpec&) {}
void ThingPictures::kite(Painter&, const PictureSpec&) {}
void ThingPictures::boat(Painter&, const PictureSpec&) {}
void ThingPictures::sun(Painter&, const PictureSpec&) {}

}  // namespace tools
