/*
 * Draws the controls of the app, one method per picture, sized from the PictureSpec and painted
 * back to front. Round buttons go through roundButton and word buttons through labelledPill, both
 * on top of ButtonFace; panels, bars and tabs share raised. The spec's frame or pressed state
 * selects the variant. Where words appear, a label font in the spec gives Chinese text through
 * fittedWord, and otherwise RoundFont draws Latin capitals.
 */
#include "tools/pictures/ControlPictures.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "tools/art/Colour.h"
#include "tools/art/RoundFont.h"
#include "tools/pictures/ButtonFace.h"
#include "tools/pictures/Icons.h"

namespace tools {

namespace {

constexpr Rgba kCream = Colour::hex(0xFFF8E6);

// A raised panel: a soft shadow below it, lit from the top (y0) towards the bottom (y1),
// with a darker rim.
void raised(Painter& p, const Path& panel, float y0, float y1, Rgba colour, float light, float deep,
            Rgba rim, float rimWidth) {
    // Negative shades lighten and positive ones darken, so light and deep are both given as
    // positive amounts; a deep of 0 leaves the plain colour at the bottom.
    p.shadow(panel, {0, 3}, 2, {50, 40, 30, 85});
    p.shape(
        panel,
        Paint::linear({0, y0}, Colour::shade(colour, -light), {0, y1}, Colour::shade(colour, deep)),
        rim, rimWidth);
}

// A round button with one symbol; the symbol follows the face down when pressed.
void roundButton(Painter& p, const PictureSpec& s, Rgba colour, bool pressed, const Path& icon,
                 Rgba ink = {255, 255, 255, 255}) {
    // The margin leaves room for the shadow and the pressed shift. In a 100 by 100 picture r is 46
    // and the centre is at y 49, so the disc spans 3 to 95 and sinks by about 3.7 when pressed.
    float r = std::min(s.w(), s.h()) / 2 - 4;
    Point c{s.w() / 2, s.h() / 2 - 1};
    ButtonFace::disc(p, c, r, colour, pressed);
    // The shift must use the same size, 2 * r, that disc uses, or the symbol would slide off the
    // face's centre.
    ButtonFace::symbol(p, icon.translated(0, ButtonFace::press(pressed, 2 * r)), ink);
}

// A word of the label face as one shape, as large as fits the box (x0, y0)-(x1, y1) at most
// `size` pixels to the em, its ink centred in the box.
Path fittedWord(const OutlineFont& font, const std::string& word, float x0, float y0, float x1,
                float y1, float size) {
    // Width grows in proportion to size, so one measurement is enough: a word 200 wide at size 100
    // gets size 60 in a box 120 wide. The lower bound of 1 avoids dividing by zero for a word
    // without width. Only the box's width limits the size; its height just centres the ink, so
    // callers pass a size that suits the height.
    size = std::min(size, size * (x1 - x0) / std::max(font.width(word, size), 1.0f));
    Path text = font.text(word, {0, 0}, size);
    // The bounds start inside out, so the first point replaces all four.
    float left = 1e9f, top = 1e9f, right = -1e9f, bottom = -1e9f;
    for (const Path::Contour& c : text.contours())
        for (Point q : c) {
            left = std::min(left, q.x), right = std::max(right, q.x);
            top = std::min(top, q.y), bottom = std::max(bottom, q.y);
        }
    if (text.empty()) return text;
    // Centring uses the ink's own bounds, not the advance width or baseline, so uneven space
    // around the characters does not push the word aside.
    return text.translated((x0 + x1) / 2 - (left + right) / 2, (y0 + y1) / 2 - (top + bottom) / 2);
}

// The same point as the disc centre in roundButton; the two must change together or icons sit off
// centre.
Point centreOf(const PictureSpec& s) {
    return {s.w() / 2, s.h() / 2 - 1};
}

float iconSize(const PictureSpec& s) {
    return std::min(s.w(), s.h()) * 0.5f;
}

// A pill with a symbol in a round well on its left and a word on the right: `chinese` in
// the label face, or `latin` in round capitals where the pack has no such face.
void labelledPill(Painter& p, const PictureSpec& s, Rgba colour, const Path& icon,
                  const std::string& chinese, const std::string& latin) {
    bool down = s.pressed();
    // The larger margin at the bottom leaves space for the shadow and for the pressed face.
    float x0 = 3, x1 = s.w() - 3, y0 = 3, y1 = s.h() - 6;
    ButtonFace::pill(p, x0, y0, x1, y1, colour, down);
    // The same height that pill is given, so well, icon and word go down exactly as far as the
    // face.
    float dy = ButtonFace::press(down, y1 - y0);
    // The well shares its centre with the pill's round left end and is 7 pixels smaller all round.
    // For a pill 60 high, r is 23 and the centre lies 30 from the left edge.
    float r = (y1 - y0) / 2 - 7;
    Point well{x0 + 7 + r, (y0 + y1) / 2 + dy};
    p.fill(Path::circle(well, r), Colour::alpha(Colour::shade(colour, 0.35f), 150));
    // The icon has to be built around the origin, as the callers do, since this shift alone places
    // it.
    p.fill(icon.translated(well.x, well.y), kCream);
    if (s.labels) {
        // The box is 60% of the pill's height around its middle, while the em size is capped at
        // 50%.
        float mid = (y0 + y1) / 2 + dy, half = (y1 - y0) * 0.3f;
        ButtonFace::symbol(p, fittedWord(*s.labels, chinese, well.x + r + 6, mid - half, x1 - 8,
                                         mid + half, (y1 - y0) * 0.5f));
        return;
    }
    const std::string& word = latin;
    // The smaller of two fits: n letters span 6n - 2 grid steps (28 for START), and a letter is 6
    // steps high, held to 38% of the pill's height. The 6 and 2 repeat the sum in
    // RoundFont::width, so they depend on the font's advance.
    float cell = std::min((x1 - 10 - (well.x + r + 8)) / (float(word.size()) * 6 - 2),
                          (y1 - y0) * 0.38f / 6);
    float tw = RoundFont::width(word, cell);
    // Centres the word between the well's right edge and a point 6 pixels short of the pill's end.
    float tx = (well.x + r + x1 - 6) / 2 - tw / 2;
    Path text = RoundFont::text(word, {tx, (y0 + y1) / 2 + dy - RoundFont::height(cell) / 2}, cell,
                                cell * 1.15f);
    ButtonFace::symbol(p, text);
}

}  // namespace

// Layers from the back: board, inner panel, grain, pegs, title. The title is made by either branch
// below as a Path, so both share the same shadow, rim and gradient.
void ControlPictures::plaque(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    const Rgba wood = Colour::hex(0xC98A4B), dark = Colour::hex(0x7A4A22);
    Path board = Path::roundedRect(2, 2, w - 2, h - 4, 26);
    raised(p, board, 0, h, wood, 0.12f, 0.08f, dark, 3.0f);
    // A lighter inner panel with a bevel, then a few long grain lines.
    Path panel = Path::roundedRect(14, 14, w - 14, h - 16, 16);
    p.shape(panel,
            Paint::linear({0, 14}, Colour::shade(wood, -0.28f), {0, h - 16},
                          Colour::shade(wood, -0.18f)),
            Colour::alpha(Colour::shade(wood, 0.3f), 200), 2.0f);
    // The grain lines run past the panel's sides and are cut off at its edge. The clip has to end
    // before the pegs, which lie wholly outside the panel and would vanish.
    p.clip(panel);
    SeededRandom rnd = s.random();
    for (int i = 0; i < 5; ++i) {
        // The lines sit at 20, 35, 50, 65 and 80% of the height, each moved by up to 4 pixels. All
        // draws come from one generator in sequence, so an extra draw changes everything after it.
        float y = h * (0.2f + 0.15f * i) + rnd.range(-4, 4);
        std::vector<Point> grain;
        for (float x = -10; x <= w + 10; x += w / 8) grain.push_back({x, y + rnd.range(-3, 3)});
        p.line(Path::smoothLine(grain), 1.4f, Colour::alpha(Colour::shade(wood, 0.25f), 70));
    }
    p.unclip();
    // Pegs in the corners of the frame.
    for (Point c : {Point{8, 8}, Point{w - 8, 8}, Point{8, h - 10}, Point{w - 8, h - 10}})
        p.shape(Path::circle(c, 3.2f), Colour::hex(0xE9C27A), dark, 1.2f);
    // The title, cream with a dark rim and a drop shadow.
    Path text;
    // Top and bottom mark where the title's gradient starts and ends, so both branches must set
    // them.
    float top = 0, bottom = 0;
    if (s.labels) {
        top = 36, bottom = h - 40;
        text = fittedWord(*s.labels, "快乐读韵文", 40, top, w - 40, bottom, h);
    } else {
        const std::string title = "RHYME PRIMER";
        // For a 600 by 200 picture the 12 characters span 70 steps: 540 / 70 gives about 7.7 and
        // 140 / 6 about 23.3, so the width decides.
        float cell = std::min((w - 60) / (float(title.size()) * 6 - 2), (h - 60) / 6);
        float tw = RoundFont::width(title, cell);
        Point origin{(w - tw) / 2, (h - 4) / 2 - RoundFont::height(cell) / 2};
        text = RoundFont::text(title, origin, cell, cell * 1.25f);
        top = origin.y, bottom = origin.y + 6 * cell;
    }
    p.shadow(text, {0, 3}, 2, {50, 25, 10, 120});
    p.outline(text, 4.0f, dark);
    // Filled last, so the letters cover whatever part of the rim falls inside them.
    p.fill(text,
           Paint::linear({0, top}, Colour::hex(0xFFF6D8), {0, bottom}, Colour::hex(0xFFD77A)));
}

void ControlPictures::banner(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    const Rgba red = Colour::hex(0xE8735A), rim = Colour::shade(red, 0.45f);
    // Tails behind the band, each with a notch.
    float ty0 = h * 0.3f, ty1 = h * 0.85f, tail = w * 0.16f;
    // The tail reaches 10 pixels under the band, which starts at tail - 2, so no gap shows between
    // them. The point at 0.45 of the tail cuts the notch.
    Path left = Path::polygon(
        {{tail + 8, ty0}, {tail + 8, ty1}, {2, ty1}, {tail * 0.45f, (ty0 + ty1) / 2}, {2, ty0}}, 2);
    // Mirrored about the middle, so x becomes w - x and the two tails stay alike.
    Path right = left.transformed(Transform::scaling(-1, 1, {w / 2, 0}));
    for (const Path& t : {left, right}) p.shape(t, Colour::shade(red, 0.22f), rim, 2);
    // The band, bowed a little like cloth.
    float x0 = tail - 2, x1 = w - tail + 2, y0 = h * 0.12f, y1 = h * 0.7f, bow = h * 0.08f;
    Path band;
    // A quadratic curve passes halfway between its chord and its control point, so a control 2 *
    // bow lower makes the middle sag by bow. Both edges use the same sag, which keeps the band
    // equally thick.
    band.moveTo({x0, y0}).quadTo({w / 2, y0 + 2 * bow}, {x1, y0}).lineTo({x1, y1});
    band.quadTo({w / 2, y1 + 2 * bow}, {x0, y1}).close();
    raised(p, band, y0, y1, red, 0.25f, 0, rim, 2.5f);
    // The back button covers the left end of the band, so the word sits right of centre.
    float left0 = x0 + (x1 - x0) * 0.3f;
    if (s.labels) {
        // The word is lowered by bow to follow the sag at the middle of the band.
        float mid = (y0 + y1) / 2 + bow, half = (y1 - y0) * 0.32f;
        ButtonFace::symbol(
            p, fittedWord(*s.labels, "选章节", left0, mid - half, x1 - 12, mid + half, y1 - y0),
            kCream);
        return;
    }
    const std::string word = "CHAPTERS";
    float cell = std::min((x1 - left0 - 12) / (float(word.size()) * 6 - 2), (y1 - y0) * 0.5f / 6);
    float tw = RoundFont::width(word, cell);
    // 3 * cell is half the letter height of 6 cells, so the capitals are centred vertically.
    Path text = RoundFont::text(word, {(left0 + x1) / 2 - tw / 2, (y0 + y1) / 2 + bow - 3 * cell},
                                cell, cell * 1.2f);
    ButtonFace::symbol(p, text, kCream);
}

void ControlPictures::startButton(Painter& p, const PictureSpec& s) {
    labelledPill(p, s, Colour::hex(0x6CC06A), Icons::play({0, 0}, 30), "开始", "START");
}

void ControlPictures::readButton(Painter& p, const PictureSpec& s) {
    labelledPill(p, s, Colour::hex(0x5DA9E0), Icons::openBook({0, 0}, 32), "通读", "READ");
}

void ControlPictures::musicButton(Painter& p, const PictureSpec& s) {
    // Frames 1 and 2: music on; 3 and 4: music off, with a slash through the note.
    bool off = s.frame >= 3;
    Path icon = Icons::musicNote(centreOf(s), iconSize(s));
    // The slash joins the note's path, so both are inked together and cast one shadow.
    if (off) icon.add(Icons::slash(centreOf(s), iconSize(s) * 1.1f));
    roundButton(p, s, off ? Colour::hex(0xA8B3BD) : Colour::hex(0x4FB8A8), s.pressed(), icon);
}

void ControlPictures::backButton(Painter& p, const PictureSpec& s) {
    roundButton(p, s, Colour::hex(0xF29A4A), s.pressed(),
                Icons::backArrow(centreOf(s), iconSize(s)));
}

void ControlPictures::recordButton(Painter& p, const PictureSpec& s) {
    Point c = centreOf(s);
    Path dot = Path::circle(c, iconSize(s) * 0.42f);
    // An empty icon gives just the disc. The dot is painted afterwards because symbol takes a
    // single ink and the dot needs a gradient and a rim. Pressed is fixed to false, so the dot
    // needs no shift.
    roundButton(p, s, Colour::hex(0xF4EDE4), false, Path(), kCream);
    p.shape(dot,
            Paint::radial({c.x - 3, c.y - 4}, iconSize(s) * 0.5f, Colour::hex(0xFF8A7A),
                          Colour::hex(0xE0443A)),
            Colour::hex(0xA82E26), 2);
}

void ControlPictures::playButton(Painter& p, const PictureSpec& s) {
    Point c = centreOf(s);
    // Two pixels to the right, because a triangle pointing right looks too far left when its box
    // is centred.
    roundButton(p, s, Colour::hex(0x6CC06A), false, Icons::play({c.x + 2, c.y}, iconSize(s)));
}

void ControlPictures::pauseToggle(Painter& p, const PictureSpec& s) {
    // Frames 1 and 2 while playing: the pause bars; 3 and 4 while paused: the play triangle.
    bool paused = s.frame >= 3;
    Point c = centreOf(s);
    Path icon = paused ? Icons::play({c.x + 2, c.y}, iconSize(s)) : Icons::pause(c, iconSize(s));
    // Colour and symbol depend on the pause state, while the pressed look is passed separately, so
    // the two combine freely.
    roundButton(p, s, paused ? Colour::hex(0x6CC06A) : Colour::hex(0x5DA9E0), s.pressed(), icon);
}

void ControlPictures::volumeButton(Painter& p, const PictureSpec& s) {
    roundButton(p, s, Colour::hex(0xA98BD9), s.pressed(),
                Icons::speaker(centreOf(s), iconSize(s), 2));
}

// The method itself fixes the pressed state, here and in readingButtonPressed; s.pressed() is not
// consulted. Colour and icon size must stay equal in both, or the picture would jump when pressed.
void ControlPictures::readingButton(Painter& p, const PictureSpec& s) {
    roundButton(p, s, Colour::hex(0xEE8FB0), false,
                Icons::openBook(centreOf(s), iconSize(s) * 1.1f));
}

void ControlPictures::readingButtonPressed(Painter& p, const PictureSpec& s) {
    roundButton(p, s, Colour::hex(0xEE8FB0), true,
                Icons::openBook(centreOf(s), iconSize(s) * 1.1f));
}

void ControlPictures::nextArrow(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    // Frame 2 points left and any other frame points right.
    bool right = s.frame != 2;
    // The radius is half the tab's width, so a tall tab gets semicircular ends.
    Path tab = Path::roundedRect(6, 6, w - 6, h - 8, (w - 12) / 2);
    const Rgba green = Colour::hex(0x7CCB6F);
    raised(p, tab, 6, h, green, 0.3f, 0, Colour::shade(green, 0.45f), 2.5f);
    p.fill(Path::roundedRect(14, 12, w - 14, h * 0.42f, (w - 28) / 2),
           Paint::linear({0, 12}, {255, 255, 255, 140}, {0, h * 0.42f}, {255, 255, 255, 0}));
    // The chevron is moved 2 pixels in the direction it points.
    ButtonFace::symbol(
        p, Icons::chevron({w / 2 + (right ? 2.0f : -2.0f), h / 2 - 1}, w * 0.5f, right));
}

void ControlPictures::previousArrow(Painter& p, const PictureSpec& s) {
    // The direction comes from the frame here too, not from which method is called.
    nextArrow(p, s);
}

void ControlPictures::buttonBar(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    Path bar = Path::roundedRect(3, 6, w - 3, h - 6, (h - 12) / 2);
    const Rgba wood = Colour::hex(0xE7B778);
    raised(p, bar, 6, h, wood, 0.3f, 0, Colour::shade(wood, 0.45f), 2.5f);
    // The inner line's radius is half its own height, so its ends stay round like the bar's.
    p.outline(Path::roundedRect(11, 13, w - 11, h - 13, (h - 26) / 2), 1.5f,
              Colour::alpha(Colour::shade(wood, 0.3f), 120));
}

void ControlPictures::chapterTile(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    const Rgba rim = Colour::hex(0xF2B45A), paper = Colour::hex(0xFFF6DF);
    Path tile = Path::roundedRect(2, 2, w - 2, h - 4, 24);
    raised(p, tile, 0, h, rim, 0.1f, 0.06f, Colour::shade(rim, 0.45f), 2.5f);
    // The app writes the chapter's name across the middle, so the paper stays plain, and
    // wide: three characters of the label (十三元) leave a margin on both sides.
    const float side = std::round(w * 0.06f), top = std::round(h * 0.1f);
    Path inner = Path::roundedRect(side, top, w - side, h - top - 2, 12);
    p.shape(inner, paper, Colour::shade(rim, 0.25f), 2);
    // A faint strip 6 pixels high under the paper's top edge, like shade cast by the rim.
    p.fill(Path::roundedRect(side + 2, top + 1, w - side - 2, top + 7, 4),
           Colour::alpha(Colour::shade(rim, 0.2f), 40));
    // A small leaf sprig on the rim at the top, well away from the label.
    Point c{w / 2, 8.5f};
    const Rgba leaf = Colour::hex(0x6DB35C);
    p.shape(Path::ellipse({c.x - 6, c.y}, 6, 3, -15), leaf, Colour::shade(leaf, 0.4f), 1);
    p.shape(Path::ellipse({c.x + 6, c.y}, 6, 3, 15), leaf, Colour::shade(leaf, 0.4f), 1);
    // Drawn last to cover the place where the inner ends of the two leaves meet.
    p.fill(Path::circle(c, 2.6f), Colour::hex(0xE8584A));
}

void ControlPictures::chapterGlow(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    Point c{w / 2, h / 2};
    float r = std::min(w, h) / 2 - 1;
    // Alpha falls to 0 exactly at the circle's radius, so the glow has no visible edge.
    p.fill(Path::circle(c, r), Paint::radial(c, r, {255, 236, 140, 230}, {255, 200, 80, 0}));
    p.outline(Path::circle(c, r * 0.78f), 4, {255, 255, 255, 150});
}

void ControlPictures::sliderTrack(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    Path groove = Path::roundedRect(1, 1, w - 1, h - 1, (h - 2) / 2);
    const Rgba brown = Colour::hex(0xB07A4F);
    // Dark at the top and lighter below makes the groove look hollow; sliderFill shades the other
    // way round to look raised. Both use the same inset and radius, so at equal picture sizes
    // their outlines coincide.
    p.shape(groove,
            Paint::linear({0, 0}, Colour::shade(brown, 0.3f), {0, h}, Colour::shade(brown, -0.1f)),
            Colour::shade(brown, 0.45f), 1.5f);
    p.fill(Path::roundedRect(4, h * 0.62f, w - 4, h - 3, h * 0.2f), {255, 255, 255, 50});
}

void ControlPictures::sliderFill(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    Path bar = Path::roundedRect(1, 1, w - 1, h - 1, (h - 2) / 2);
    const Rgba gold = Colour::hex(0xF7B733);
    p.shape(bar,
            Paint::linear({0, 0}, Colour::shade(gold, -0.35f), {0, h}, Colour::shade(gold, 0.1f)),
            Colour::shade(gold, 0.4f), 1.5f);
    // The gloss is inset by 0.4 of the height to stay clear of the round ends: 8 pixels at each
    // side for a bar 20 high.
    p.fill(Path::roundedRect(h * 0.4f, 3, w - h * 0.4f, h * 0.42f, h * 0.15f),
           {255, 255, 255, 120});
}

void ControlPictures::sliderKnob(Painter& p, const PictureSpec& s) {
    Point c{s.w() / 2, s.h() / 2 - 1};
    float r = std::min(s.w(), s.h()) / 2 - 3;
    ButtonFace::disc(p, c, r, Colour::hex(0xFFF3DC), false);
    p.fill(Path::circle(c, r * 0.35f), Colour::hex(0xF29A4A));
}

void ControlPictures::pageDot(Painter& p, const PictureSpec& s) {
    Point c{s.w() / 2, s.h() / 2};
    float r = std::min(s.w(), s.h()) / 2 - 0.5f;
    // Frames 0 and 1 give the filled orange dot, later frames the white one with a grey rim.
    if (s.frame <= 1) {
        p.fill(Path::circle(c, r),
               Paint::radial({c.x - 1, c.y - 1}, r, Colour::hex(0xFFC078), Colour::hex(0xE8702A)));
    } else {
        // Half a pixel smaller than the filled dot, to leave room for the rim.
        p.shape(Path::circle(c, r - 0.5f), {255, 255, 255, 220}, Colour::hex(0x9AA8B4), 1.2f);
    }
}

}  // namespace tools
