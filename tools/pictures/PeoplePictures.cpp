/*
 * Paints four figures in the same way: Fit turns positions and lengths on a small design grid,
 * such as 140 by 178 units, into those of the picture, and the parts go down from back to front.
 * All four share face(), which calls mouth(); the two buttons also share robe() and
 * finishButton(). In the buttons s.pressed() selects the speaking mouth as well as the pressed
 * look, while the other two figures do not read it. Parts of the head are measured in the head's
 * radius r from its centre, so a head can be moved or resized as a whole.
 */
#include "tools/pictures/PeoplePictures.h"

#include <cmath>

#include "tools/art/Colour.h"
#include "tools/pictures/Details.h"
#include "tools/pictures/Fit.h"

namespace tools {

namespace {

// These are constexpr, so Colour::hex has to remain usable at compile time.
constexpr Rgba kSkin = Colour::hex(0xFFDDBE);
constexpr Rgba kSkinRim = Colour::hex(0xD9A27E);
constexpr Rgba kHair = Colour::hex(0x3B2F2F);
constexpr Rgba kInk = Colour::hex(0x3A2E2A);

void mouth(Painter& p, Point c, float size, bool speaking) {
    if (speaking) {
        p.shape(Path::ellipse({c.x, c.y + size * 0.3f}, size * 0.45f, size * 0.4f),
                Colour::hex(0xC8504A), kInk, std::max(1.0f, size * 0.15f));
    } else {
        // The floor keeps the line visible on small heads. face() passes 0.32 of the radius:
        // radius 30 gives size 9.6 and a line of 1.73, while radius 10 would give 0.58 and gets
        // 1.4.
        Details::smile(p, c, size, size * 0.4f, std::max(1.4f, size * 0.18f), kInk);
    }
}

void face(Painter& p, Point c, float r, bool speaking, bool kindEyes) {
    // The ears come before the head, which covers their inner parts. They reach 1.13r from the
    // centre, so hair drawn by the callers has to allow for them.
    for (float side : {-1.0f, 1.0f})
        p.shape(Path::circle({c.x + side * r * 0.95f, c.y + r * 0.1f}, r * 0.18f), kSkin, kSkinRim,
                1.5f);
    p.shape(Path::circle(c, r),
            Paint::radial({c.x - r * 0.3f, c.y - r * 0.3f}, r * 1.4f, Colour::shade(kSkin, -0.3f),
                          kSkin),
            kSkinRim, 2);
    // The side factor of -1 and 1 mirrors an eye and a cheek about the middle, so both halves stay
    // alike when one number changes.
    for (float side : {-1.0f, 1.0f}) {
        Point e{c.x + side * r * 0.36f, c.y + r * 0.12f};
        if (kindEyes)
            Details::closedEye(p, e, r * 0.14f, kInk);
        else
            Details::eye(p, e, r * 0.15f, 0, 0.2f);
        Details::cheek(p, {c.x + side * r * 0.58f, c.y + r * 0.42f}, r * 0.16f);
    }
    mouth(p, {c.x, c.y + r * 0.45f}, r * 0.32f, speaking);
}

// A long robe or tunic from the shoulders down, with its collar.
void robe(Painter& p, const Fit& f, float top, float hem, float shoulder, float flare, Rgba cloth,
          Rgba trim) {
    // The middle is fixed at x 70, half of the 140 unit grid that both buttons use. A figure on a
    // grid of another width cannot use this as it stands; the girl and the lute player build their
    // own clothes.
    Path body = Path::polygon({f(70 - 12, top), f(70 + 12, top), f(70 + shoulder, top + 10),
                               f(70 + flare, hem), f(70 - flare, hem), f(70 - shoulder, top + 10)},
                              f(8));
    p.shape(body,
            Paint::linear(f(0, top), Colour::shade(cloth, -0.15f), f(0, hem),
                          Colour::shade(cloth, 0.12f)),
            Colour::shade(cloth, 0.5f), f(2));
    // The collar is 1 unit wider than the neck opening on both sides and goes on after the body,
    // so it covers the robe's top edge.
    p.shape(Path::polygon({f(70 - 13, top), f(70 + 13, top), f(70, top + 18)}, f(2)), trim,
            Colour::shade(trim, 0.4f), f(1.5f));
}

void finishButton(Painter& p, const PictureSpec& s) {
    // An unpressed button is left as painted.
    if (!s.pressed()) return;
    // This has to be the last step of a button, so that the finished figure is darkened and moved
    // as one. Anything painted afterwards would keep its full brightness and its old place.
    p.darken(0.18f);
    // The division is on whole numbers: a height of 178 moves the figure 3 pixels, while 90 gives
    // 1 and is raised to 2 so that the press still shows.
    p.shift(0, std::max(2, s.height / 50));
}

}  // namespace

void PeoplePictures::boyButton(Painter& p, const PictureSpec& s) {
    Fit f(s, 140, 178, true);
    bool speaking = s.pressed();
    Details::groundShadow(p, f(70, 172), f(40));
    const Rgba trousers = Colour::hex(0x4A6FA5), tunic = Colour::hex(0xE8584A);
    // The legs run up to 128, well above the tunic's hem at 140, and are painted first, so the
    // tunic hides their upper ends.
    for (float x : {56.0f, 74.0f}) {
        p.shape(
            Path::roundedRect(f(x, 128).x, f(x, 128).y, f(x + 10, 164).x, f(x + 10, 164).y, f(4)),
            trousers, Colour::shade(trousers, 0.5f), f(1.5f));
        p.shape(Path::ellipse(f(x + 5, 167), f(9), f(5)), kInk, kInk, 1);
    }
    robe(p, f, 84, 140, 28, 36, tunic, Colour::hex(0xFFD24D));
    // At this height the tunic is about 33 units wide to either side of 70, so a belt from 36 to
    // 104 just spans it.
    p.fill(Path::rect(f(36, 124).x, f(36, 124).y, f(104, 129).x, f(104, 129).y),
           Colour::alpha(Colour::hex(0xFFD24D), 220));
    // Holding a book open in front.
    const Rgba cover = Colour::hex(0x4FA3D9);
    // The middle points lie 6 units lower than the outer ones, which gives the open book its fold.
    // The pages below use the same fold at 70, 110 and leave a border of cover at the sides and
    // foot.
    Path book = Path::polygon(
        {f(48, 104), f(70, 110), f(92, 104), f(92, 124), f(70, 130), f(48, 124)}, f(2));
    p.shape(book, cover, Colour::shade(cover, 0.5f), f(1.8f));
    Path pages = Path::polygon(
        {f(51, 105), f(70, 110), f(89, 105), f(89, 121), f(70, 126), f(51, 121)}, f(1));
    p.shape(pages, Colour::hex(0xFFF8E6), Colour::hex(0xC9B58F), f(1));
    p.line({f(70, 110), f(70, 126)}, f(1.2f), Colour::hex(0xC9B58F));
    // The hands come after the book and sit over its edges at 48 and 92, so they seem to hold it.
    for (float x : {46.0f, 94.0f}) p.shape(Path::circle(f(x, 116), f(7)), kSkin, kSkinRim, f(1.5f));
    // Head: hair cap and a topknot tied with a ribbon.
    Point head = f(70, 52);
    float r = f(34);
    face(p, head, r, speaking, false);
    Path hair;
    hair.moveTo({head.x - r * 1.02f, head.y - r * 0.05f});
    // The curve does not reach its control points. At its middle it stands 0.75 * 1.3r + 0.25 *
    // 0.05r, or about 0.99r, above the centre, so the hair ends at the crown; raise the control
    // points to make it fuller.
    hair.cubicTo({head.x - r * 1.05f, head.y - r * 1.3f}, {head.x + r * 1.05f, head.y - r * 1.3f},
                 {head.x + r * 1.02f, head.y - r * 0.05f});
    // The lower edge returns in two arcs that meet at 0.45r above the centre, which leaves the
    // forehead and eyes free.
    hair.quadTo({head.x + r * 0.5f, head.y - r * 0.55f}, {head.x, head.y - r * 0.45f});
    hair.quadTo({head.x - r * 0.5f, head.y - r * 0.55f}, {head.x - r * 1.02f, head.y - r * 0.05f});
    hair.close();
    // The topknot goes before the hair, so the hair covers its lower part, and the ribbon after
    // both, so it lies over the join.
    p.shape(Path::circle({head.x, head.y - r * 1.05f}, r * 0.3f), kHair, kHair, 1);
    p.shape(hair, kHair, Colour::shade(kHair, 0.3f), 1.5f);
    p.fill(Path::ellipse({head.x - r * 0.35f, head.y - r * 0.75f}, r * 0.3f, r * 0.1f, -20),
           {255, 255, 255, 60});
    p.shape(Path::ellipse({head.x, head.y - r * 0.82f}, r * 0.3f, r * 0.12f), Colour::hex(0xE8584A),
            Colour::hex(0xA83A30), 1.2f);
    finishButton(p, s);
}

void PeoplePictures::teacherButton(Painter& p, const PictureSpec& s) {
    Fit f(s, 140, 190, true);
    bool speaking = s.pressed();
    Details::groundShadow(p, f(70, 185), f(44));
    const Rgba cloth = Colour::hex(0x5B8DB8), white = Colour::hex(0xF4F1EA);
    // The shoes lie on the hem line at 182 and are painted before the robe, which leaves their
    // lower halves in view.
    for (float x : {58.0f, 82.0f}) p.shape(Path::ellipse(f(x, 182), f(10), f(5)), kInk, kInk, 1);
    robe(p, f, 92, 182, 30, 40, cloth, Colour::hex(0xF6E7C8));
    p.fill(Path::rect(f(38, 132).x, f(38, 132).y, f(102, 138).x, f(102, 138).y),
           Colour::hex(0x8C5A3A));
    // Wide sleeves meeting round a scroll.
    for (float side : {-1.0f, 1.0f})
        p.shape(Path::ellipse(f(70 + side * 30, 132), f(17), f(24), side * -15),
                Colour::shade(cloth, -0.1f), Colour::shade(cloth, 0.5f), f(2));
    p.shape(Path::roundedRect(f(40, 120).x, f(40, 120).y, f(100, 134).x, f(100, 134).y, f(3)),
            Colour::hex(0xFFF3D6), Colour::hex(0xB89A6A), f(1.5f));
    // The rollers overlap the ends of the paper by 1 unit and stand 3 units taller than it at top
    // and bottom, so no gap shows between them.
    for (float x : {38.0f, 102.0f})
        p.shape(Path::roundedRect(f(x - 3, 117).x, f(x - 3, 117).y, f(x + 3, 137).x,
                                  f(x + 3, 137).y, f(2)),
                Colour::hex(0x9A6A44), Colour::hex(0x5E3A22), f(1));
    Point head = f(70, 60);
    float r = f(30);
    face(p, head, r, speaking, true);
    // White hair at the sides, bushy brows, a long beard and a scholar's cap.
    for (float side : {-1.0f, 1.0f}) {
        p.shape(Path::ellipse({head.x + side * r * 0.9f, head.y - r * 0.2f}, r * 0.22f, r * 0.38f),
                white, Colour::hex(0xBDB6A8), 1.5f);
        p.line({{head.x + side * r * 0.55f, head.y - r * 0.18f},
                {head.x + side * r * 0.2f, head.y - r * 0.12f}},
               r * 0.12f, white);
    }
    Path beard;
    // With r at 30 units and the head at y 60, the tip 2r below lands at 120, the upper edge of
    // the scroll. A larger head or a longer beard would run across the paper.
    beard.moveTo({head.x - r * 0.6f, head.y + r * 0.55f});
    beard.cubicTo({head.x - r * 0.5f, head.y + r * 1.4f}, {head.x - r * 0.1f, head.y + r * 1.9f},
                  {head.x, head.y + r * 2.0f});
    beard.cubicTo({head.x + r * 0.1f, head.y + r * 1.9f}, {head.x + r * 0.5f, head.y + r * 1.4f},
                  {head.x + r * 0.6f, head.y + r * 0.55f});
    // The upper edge dips to 0.70r at the middle, just under the speaking mouth from face(), which
    // ends near 0.67r.
    beard.quadTo({head.x, head.y + r * 0.85f}, {head.x - r * 0.6f, head.y + r * 0.55f});
    beard.close();
    p.shape(beard, white, Colour::hex(0xBDB6A8), 1.5f);
    // This second red oval spans 0.62r to 0.88r, mostly over the beard, so it has to follow the
    // beard or it would be largely covered.
    if (speaking)
        p.fill(Path::ellipse({head.x, head.y + r * 0.75f}, r * 0.16f, r * 0.13f),
               Colour::hex(0xC8504A));
    Path cap = Path::roundedRect(head.x - r * 0.8f, head.y - r * 1.3f, head.x + r * 0.8f,
                                 head.y - r * 0.55f, r * 0.25f);
    p.shape(cap, kHair, kHair, 1);
    // The band hides where the cap meets the head. At 0.55r above the centre the head is about
    // 0.84r wide to either side, more than the cap's 0.8r but less than the band's 0.85r.
    p.fill(
        Path::rect(head.x - r * 0.85f, head.y - r * 0.7f, head.x + r * 0.85f, head.y - r * 0.55f),
        Colour::hex(0x6B5A4A));
    finishButton(p, s);
}

void PeoplePictures::girl(Painter& p, const PictureSpec& s) {
    Fit f(s, 150, 200, true);
    Details::groundShadow(p, f(75, 194), f(40));
    // A balloon on a string in her raised hand.
    p.line(Path::smoothLine({f(38, 98), f(30, 70), f(34, 44)}), f(1.4f), Colour::hex(0x7A6A5A));
    // The balloon covers the string's upper end at y 44, since it reaches down to 48. The lower
    // end at 38, 98 is covered later by the hand drawn on the same point.
    Path balloon = Path::ellipse(f(34, 28), f(17), f(20));
    p.shape(balloon, Paint::radial(f(28, 20), f(24), Colour::hex(0xFF9A8A), Colour::hex(0xE8483A)),
            Colour::hex(0xA8302A), f(1.8f));
    p.fill(Path::ellipse(f(28, 20), f(5), f(7), 20), {255, 255, 255, 150});
    const Rgba dress = Colour::hex(0xF58FB2);
    for (float x : {62.0f, 80.0f}) {
        p.shape(f.box(x, 160, x + 9, 186, 4), kSkin, kSkinRim, f(1.4f));
        p.shape(Path::ellipse(f(x + 5, 188), f(8), f(4.5f)), Colour::hex(0xC8443A),
                Colour::shade(Colour::hex(0xC8443A), 0.5f), f(1.2f));
    }
    Path skirt = Path::polygon({f(60, 100), f(90, 100), f(112, 164), f(38, 164)}, f(8));
    p.shape(skirt, Paint::linear(f(0, 100), Colour::shade(dress, -0.15f), f(0, 164), dress),
            Colour::shade(dress, 0.5f), f(2));
    // Gives five dots, at 48, 60, 72, 84 and 96. At y 150 the skirt runs from about 43 to 107, so
    // the dots stay on it without a clip.
    for (float x = 48; x < 106; x += 12)
        p.fill(Path::circle(f(x, 150), f(2.4f)), {255, 255, 255, 200});
    p.shape(Path::polygon({f(62, 100), f(88, 100), f(75, 114)}, f(2)), {255, 255, 255, 255},
            Colour::hex(0xC9B8B0), f(1.2f));
    // An arm is a thick line in the dress colour, and the hand goes on afterwards to cover its
    // end.
    p.line(Path::smoothLine({f(60, 106), f(48, 102), f(40, 98)}), f(7), dress);
    p.shape(Path::circle(f(38, 98), f(6)), kSkin, kSkinRim, f(1.4f));
    p.line(Path::smoothLine({f(90, 106), f(100, 118), f(104, 128)}), f(7), dress);
    p.shape(Path::circle(f(104, 130), f(6)), kSkin, kSkinRim, f(1.4f));
    Point head = f(75, 68);
    float r = f(30);
    // The bunches and bows are painted before the face, so the head overlaps their inner sides.
    // Multiplying the tilt by side mirrors the bows.
    for (float side : {-1.0f, 1.0f}) {
        p.shape(Path::circle({head.x + side * r * 1.1f, head.y + r * 0.2f}, r * 0.38f), kHair,
                kHair, 1);
        p.shape(Path::ellipse({head.x + side * r * 1.05f, head.y - r * 0.2f}, r * 0.2f, r * 0.13f,
                              side * 30),
                dress, Colour::shade(dress, 0.5f), 1.2f);
    }
    face(p, head, r, false, false);
    Path fringe;
    fringe.moveTo({head.x - r * 1.02f, head.y});
    // The control points are higher than the boy's, so the curve tops out at about 1.01r and just
    // covers the crown.
    fringe.cubicTo({head.x - r * 1.05f, head.y - r * 1.35f},
                   {head.x + r * 1.05f, head.y - r * 1.35f}, {head.x + r * 1.02f, head.y});
    fringe.quadTo({head.x + r * 0.7f, head.y - r * 0.4f}, {head.x, head.y - r * 0.38f});
    fringe.quadTo({head.x - r * 0.7f, head.y - r * 0.4f}, {head.x - r * 1.02f, head.y});
    fringe.close();
    p.shape(fringe, kHair, Colour::shade(kHair, 0.3f), 1.5f);
    p.fill(Path::ellipse({head.x - r * 0.35f, head.y - r * 0.78f}, r * 0.3f, r * 0.1f, -20),
           {255, 255, 255, 60});
}

void PeoplePictures::luteFigure(Painter& p, const PictureSpec& s) {
    Fit f(s, 160, 180, true);
    const Rgba robe = Colour::hex(0xB39DDB), wood = Colour::hex(0xC98A4B);
    Details::groundShadow(p, f(80, 174), f(60));
    // Seated on a round stool, the robe spreading over it.
    p.shape(f.box(50, 150, 110, 172, 8), Colour::hex(0x9A6A44), Colour::hex(0x5E3A22), f(1.6f));
    // The gown ends at 160, below the stool's upper edge at 150, and is painted after it, so she
    // seems to sit on it.
    Path gown = Path::polygon({f(68, 80), f(92, 80), f(130, 160), f(30, 160)}, f(14));
    p.shape(gown, Paint::linear(f(0, 80), Colour::shade(robe, -0.2f), f(0, 160), robe),
            Colour::shade(robe, 0.5f), f(2));
    p.fill(f.box(40, 132, 120, 138), Colour::alpha(Colour::hex(0xF6E7C8), 200));
    p.shape(Path::polygon({f(68, 80), f(92, 80), f(80, 96)}, f(2)), Colour::hex(0xF6E7C8),
            Colour::hex(0xB89A6A), f(1.2f));
    // The lute across her lap: a pear-shaped body and a long bent neck.
    Transform hold = Transform::rotation(-38, f(86, 124));
    Path neck = f.box(82, 44, 90, 110, 3).transformed(hold);
    p.shape(neck, Colour::shade(wood, 0.15f), Colour::shade(wood, 0.55f), f(1.5f));
    p.shape(f.box(80, 36, 92, 50, 3).transformed(hold), Colour::shade(wood, 0.3f),
            Colour::shade(wood, 0.55f), f(1.5f));
    Path body;
    body.moveTo(f(86, 88))
        .cubicTo(f(112, 96), f(116, 150), f(86, 152))
        .cubicTo(f(56, 150), f(60, 96), f(86, 88))
        .close();
    // The result has to be assigned, as the calls here use what transformed() returns. The body
    // covers the lower end of the neck, which runs on to 110 while the body starts at 88.
    body = body.transformed(hold);
    p.shape(body, Paint::radial(hold.apply(f(80, 118)), f(34), Colour::shade(wood, -0.3f), wood),
            Colour::shade(wood, 0.55f), f(2));
    // Four strings 2 units apart fit within the neck, which is 4 units wide to either side of 86.
    // They end at 140, just past the bridge at 138.
    for (float dx : {-3.0f, -1.0f, 1.0f, 3.0f})
        p.line({hold.apply(f(86 + dx, 50)), hold.apply(f(86 + dx, 140))}, f(0.8f),
               Colour::hex(0xFFF3D6));
    p.fill(Path::ellipse(hold.apply(f(86, 138)), f(9), f(3)), Colour::shade(wood, 0.5f));
    for (Point hand : {hold.apply(f(86, 62)), hold.apply(f(98, 120))})
        p.shape(Path::circle(hand, f(6)), kSkin, kSkinRim, f(1.4f));
    Point head = f(80, 52);
    float r = f(26);
    // The bun comes before the face, which hides its lower part, and the hair then closes over
    // both.
    p.shape(Path::circle({head.x, head.y - r * 1.05f}, r * 0.42f), kHair, kHair, 1);
    face(p, head, r, false, true);
    Path hair;
    hair.moveTo({head.x - r * 1.02f, head.y + r * 0.1f});
    hair.cubicTo({head.x - r * 1.1f, head.y - r * 1.3f}, {head.x + r * 1.1f, head.y - r * 1.3f},
                 {head.x + r * 1.02f, head.y + r * 0.1f});
    // One arc with its control point right of the middle makes the lower edge uneven, like a side
    // parting. Halfway along it is 0.25r above the centre, clear of the closed eyes at 0.12r
    // below.
    hair.quadTo({head.x + r * 0.4f, head.y - r * 0.6f}, {head.x - r * 1.02f, head.y + r * 0.1f});
    hair.close();
    p.shape(hair, kHair, Colour::shade(kHair, 0.3f), 1.5f);
    Details::daisy(p, {head.x + r * 0.55f, head.y - r * 0.95f}, r * 0.3f, Colour::hex(0xFF8FA8),
                   Colour::hex(0xFFD24D));
    (void)s;
}

}  // namespace tools
