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
constexpr Rgba kWing{235, 248, 255, 190};
constexpr Rgba kWingRim = Colour::hex(0x8FB8D8);

void water(Painter& p, const PictureSpec& s, float top, int frame) {
    const float w = s.w(), h = s.h();
    Path pool = Path::ellipse({w / 2, (top + h) / 2}, w / 2 - 3, (h - top) / 2 - 2);
    p.shape(pool, Paint::linear({0, top}, Colour::hex(0xA9E0F0), {0, h}, Colour::hex(0x5AAAD0)),
            Colour::hex(0x4E93BA), 2);
    p.clip(pool);
    float shift = frame % 2 == 0 ? w * 0.05f : 0;
    for (int i = 0; i < 3; ++i) {
        float y = top + (h - top) * (0.3f + 0.22f * i);
        float x = w * (0.2f + 0.25f * i) + shift;
        p.fill(Path::arcBand({x, y + 10}, 10, 12, 200, 340), {255, 255, 255, 150});
    }
    p.unclip();
}

}  // namespace

void CreaturePictures::bee(Painter& p, const PictureSpec& s) {
    Fit f(s, 80, 70);
    bool up = s.frame != 2;
    const Rgba yellow = Colour::hex(0xFFD23F);
    auto wing = [&](Point base, float deg, float len) {
        Path wg = Path::ellipse(polar(base, len * 0.55f, deg), len * 0.55f, len * 0.3f, deg);
        p.shape(wg, kWing, kWingRim, f(1.5f));
    };
    Point root = f(38, 26);
    wing(root, up ? -120.0f : -165.0f, f(26));
    Path body = Path::ellipse(f(36, 42), f(23), f(17));
    Path stinger = Path::polygon({f(14, 38), f(5, 45), f(15, 48)}, f(1.5f));
    p.shape(stinger, kInk, kInk, 1);
    p.shadow(body, {0, 2}, 2, {80, 60, 20, 60});
    p.shape(body,
            Paint::linear(f(36, 25), Colour::shade(yellow, -0.3f), f(36, 59),
                          Colour::shade(yellow, 0.1f)),
            kInk, f(2));
    p.clip(body);
    for (float x : {24.0f, 38.0f}) p.fill(Path::rect(f(x, 0).x, 0, f(x + 6, 0).x, s.h()), kInk);
    p.unclip();
    Point head = f(60, 37);
    p.shape(Path::circle(head, f(13)), Colour::shade(yellow, -0.15f), kInk, f(2));
    for (float dx : {-4.0f, 5.0f})
        p.line(Path::smoothLine({{head.x + f(dx), head.y - f(11)},
                                 {head.x + f(dx * 1.6f), head.y - f(19)},
                                 {head.x + f(dx * 2.2f + 2), head.y - f(22)}}),
               f(1.6f), kInk);
    Details::eye(p, {head.x + f(4), head.y - f(2)}, f(4), 0.4f, 0);
    Details::smile(p, {head.x + f(4), head.y + f(5)}, f(7), f(3), f(1.5f), kInk);
    Details::cheek(p, {head.x - f(3), head.y + f(4)}, f(3.5f));
    wing(root, up ? -70.0f : -20.0f, f(28));
}

void CreaturePictures::ant(Painter& p, const PictureSpec& s) {
    Fit f(s, 90, 60);
    const Rgba body = Colour::hex(0xB5533C);
    bool step = s.frame == 2;
    // Three legs on the ground and three lifted, swapping each frame.
    for (int i = 0; i < 3; ++i) {
        Point hip = f(40 + i * 7, 38);
        bool lifted = (i % 2 == 0) == step;
        float reach = (i - 1) * 12.0f + (lifted ? 6.0f : -4.0f);
        Point knee = f(40 + i * 7 + reach * 0.5f, lifted ? 44 : 47);
        Point foot = f(40 + i * 7 + reach, lifted ? 52 : 57);
        p.line({hip, knee, foot}, f(2.2f), Colour::shade(body, 0.5f));
    }
    Path abdomen = Path::ellipse(f(22, 34), f(17), f(13), -10);
    Path thorax = Path::ellipse(f(45, 34), f(10), f(7.5f));
    Point head = f(66, 27);
    Path skull = Path::circle(head, f(12));
    for (const Path* part : {&abdomen, &thorax, &skull})
        p.shape(*part,
                Paint::linear(f(0, 18), Colour::shade(body, -0.3f), f(0, 46),
                              Colour::shade(body, 0.1f)),
                Colour::shade(body, 0.55f), f(2));
    p.fill(Path::ellipse(f(18, 28), f(7), f(3.5f), -20), {255, 255, 255, 90});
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

void CreaturePictures::duck(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    bool bob = s.frame == 2;
    water(p, s, h * 0.62f, s.frame);
    Fit f(s, 200, 140);
    float dy = bob ? f(4) : 0;
    const Rgba yellow = Colour::hex(0xFFD95A), beak = Colour::hex(0xF59A3A);
    Path body;
    body.moveTo(f(52, 78))
        .cubicTo(f(58, 112), f(140, 120), f(150, 90))
        .cubicTo(f(156, 70), f(120, 62), f(100, 70));
    body.cubicTo(f(82, 74), f(62, 68), f(44, 60)).close();
    body = body.translated(0, dy);
    Point head = f(138, bob ? 54 : 48);
    head.y += dy;
    float tilt = bob ? 10.0f : -4.0f;
    Path skull = Path::circle(head, f(24));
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

void CreaturePictures::crab(Painter&, const PictureSpec&) {}
void CreaturePictures::chicken(Painter&, const PictureSpec&) {}
void CreaturePictures::frog(Painter&, const PictureSpec&) {}
void CreaturePictures::fish(Painter&, const PictureSpec&) {}
void CreaturePictures::butterfly(Painter&, const PictureSpec&) {}
void CreaturePictures::dragonfly(Painter&, const PictureSpec&) {}
void CreaturePictures::ladybug(Painter&, const PictureSpec&) {}
void CreaturePictures::monkey(Painter&, const PictureSpec&) {}

}  // namespace tools
