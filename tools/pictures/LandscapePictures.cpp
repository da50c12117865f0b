/*
 * Paints landscape pictures from vector shapes, back to front, so a later shape hides what it
 * overlaps. The public methods take their size and a random generator from the PictureSpec and
 * place most parts as shares of width and height, with y growing downwards. The generator goes by
 * reference to the helpers, so adding, dropping or moving a draw changes whatever follows it in
 * the same picture. Ridges and slopes are point lists that are smoothed, then closed into areas
 * for filling. Clips hold surface details inside a shape and are closed before its outline or any
 * part that may cross its edge.
 */
#include "tools/pictures/LandscapePictures.h"

#include <algorithm>
#include <cmath>

#include "tools/art/Colour.h"
#include "tools/pictures/Details.h"

namespace tools {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr Rgba kWhite{255, 255, 255, 255};

// A rolling line across the width: a sum of two slow waves with a seeded phase.
std::vector<Point> rollingLine(float w, float y, float amp, SeededRandom& rnd, float step = 16) {
    float ph1 = rnd.range(0, 2 * kPi), ph2 = rnd.range(0, 2 * kPi);
    // One full wave over the width would be 2 * kPi / w, so k1 gives 0.6 to 1.1 waves and k2 gives
    // 1.5 to 2.5. The width must not be zero.
    float k1 = rnd.range(1.2f, 2.2f) * kPi / w, k2 = rnd.range(3.0f, 5.0f) * kPi / w;
    std::vector<Point> pts;
    // Points run past both edges: with w 800 and step 16 they go from -16 to 816, so the line's
    // ends stay out of sight. The weights 0.7 and 0.3 add up to 1, which keeps the points within
    // amp of y.
    for (float x = -step; x <= w + step; x += step)
        pts.push_back(
            {x, y + amp * (0.7f * std::sin(k1 * x + ph1) + 0.3f * std::sin(k2 * x + ph2))});
    return pts;
}

// The area under a line down to the given bottom.
Path areaBelow(const std::vector<Point>& top, float bottom) {
    Path p;
    // The line needs at least one point, as front() and back() are undefined on an empty vector.
    // The bottom corners reuse the x of the first and last points, which makes both sides
    // vertical.
    p.moveTo({top.front().x, bottom});
    for (Point q : top) p.lineTo(q);
    p.lineTo({top.back().x, bottom});
    return p.close();
}

// Flowers and tufts scattered over a band, seeded.
void scatterMeadow(Painter& p, SeededRandom& rnd, float x0, float x1, float y0, float y1, int count,
                   float size) {
    const Rgba petals[] = {kWhite, Colour::hex(0xFFE27A), Colour::hex(0xFFB3C7),
                           Colour::hex(0xC9B6FF)};
    for (int i = 0; i < count; ++i) {
        Point c{rnd.range(x0, x1), rnd.range(y0, y1)};
        // Plants grow down the band to look nearer: 0.7 of size at y0 and 1.3 at y1, so size 10
        // gives 7 to 13. The floor of 1 keeps the division valid for a band without height.
        float k = size * (0.7f + 0.6f * (c.y - y0) / std::max(y1 - y0, 1.0f));
        // A remainder of 0 gives a tuft and the other two a daisy, which takes one more draw for
        // its petals.
        if (rnd.next() % 3 == 0)
            Details::tuft(p, c, k * 2.2f, Colour::alpha(Colour::hex(0x5FA64C), 200));
        else
            Details::daisy(p, c, k, petals[rnd.next() % 4], Colour::hex(0xF2A93B));
    }
}

// A boulder: a lumpy rounded shape with a lit top and a shaded foot.
void boulder(Painter& p, Point c, float rx, float ry, Rgba stone, SeededRandom& rnd) {
    std::vector<Point> pts;
    const int n = 9;
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        // The points reach at most 1.06 * rx sideways. rocks() counts on this when it holds its
        // outer stones inside the picture, so a larger factor needs a larger margin there.
        float k = rnd.range(0.88f, 1.06f);
        // At 40, 80, 120 and 160 degrees the sine is above 0.3. These four of the nine points drop
        // the lump factor and share one height, 0.95 * ry below the centre; the other five keep
        // it, which makes the sides and top uneven.
        float y = std::sin(a) > 0.3f ? ry : ry * k * std::sin(a);  // flat foot
        pts.push_back({c.x + rx * k * std::cos(a), c.y + (std::sin(a) > 0.3f ? y * 0.95f : y)});
    }
    Path rock = Path::blob(pts);
    // Negative shade amounts go to the lit top, positive ones to the foot and rim. The hill,
    // ground and grass pictures use the same signs.
    p.shape(rock,
            Paint::linear({c.x, c.y - ry}, Colour::shade(stone, -0.3f), {c.x, c.y + ry},
                          Colour::shade(stone, 0.18f)),
            Colour::shade(stone, 0.5f), 2.0f);
    // The moss ellipse reaches about 1.22 * ry above the centre, higher than the rock itself, so
    // the clip has to trim it to the stone.
    p.clip(rock);
    p.fill(Path::ellipse({c.x - rx * 0.25f, c.y - ry * 0.55f}, rx * 0.55f, ry * 0.3f, -10),
           {255, 255, 255, 70});
    p.fill(Path::ellipse({c.x + rx * 0.3f, c.y - ry * 0.9f}, rx * 0.5f, ry * 0.32f, 8),
           Colour::alpha(Colour::hex(0x79B35A), 200));
    p.unclip();
    p.line(Path::smoothLine({{c.x + rx * 0.1f, c.y - ry * 0.1f},
                             {c.x + rx * 0.25f, c.y + ry * 0.2f},
                             {c.x + rx * 0.15f, c.y + ry * 0.45f}}),
           1.3f, Colour::alpha(Colour::shade(stone, 0.5f), 150));
}

}  // namespace

void LandscapePictures::backdrop(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h(), horizon = h * 0.61f;
    // Draws are used in this order: far hills, near rise, grass strokes, flowers. The trees, the
    // meadow's crest and the birds use none, so they can change without moving the rest.
    SeededRandom rnd = s.random();
    // A deep blue sky, so that white text over it reads well everywhere above the horizon.
    p.fill(Path::rect(0, 0, w, h),
           Paint::linear({0, 0}, Colour::hex(0x1C5290), {0, horizon}, Colour::hex(0x356FA8)));
    // Soft light from the upper right.
    p.fill(Path::rect(0, 0, w, h), Paint::radial({w * 0.9f, h * 0.05f}, w * 0.35f,
                                                 {120, 170, 220, 60}, {120, 170, 220, 0}));
    // Far hills, blue-green with distance, and a few round trees on them.
    auto far = rollingLine(w, horizon - h * 0.05f, h * 0.03f, rnd, 24);
    // The far points lie 0.02h to 0.08h above the horizon, while the meadow's crest rises at most
    // 0.01h over it. A strip of hill therefore stays in view across the width.
    p.fill(areaBelow(Path::smoothLine(far), h),
           Paint::linear({0, horizon - h * 0.1f}, Colour::hex(0x35645A), {0, horizon},
                         Colour::hex(0x3F705C)));
    for (float x : {w * 0.07f, w * 0.12f, w * 0.86f, w * 0.92f, w * 0.95f}) {
        float y = horizon - h * 0.035f;
        // The crown is painted over the trunk and ends at y + 9, which leaves 3 pixels of the 12
        // pixel trunk showing. These sizes are plain pixels and do not scale with the picture.
        p.fill(Path::rect(x - 1.5f, y, x + 1.5f, y + 12), Colour::hex(0x4A3F33));
        p.fill(Path::ellipse({x, y - 2}, 9, 11), Colour::hex(0x2F5A44));
    }
    // The meadow, then a nearer, deeper green rise.
    std::vector<Point> crest;
    for (float x = -20; x <= w + 20; x += 20)
        crest.push_back({x, horizon + h * 0.01f * std::sin(x / w * 2 * kPi + 0.6f)});
    p.fill(areaBelow(Path::smoothLine(crest), h),
           Paint::linear({0, horizon}, Colour::hex(0xCBE8A8), {0, h}, Colour::hex(0x9ED083)));
    auto near = rollingLine(w, h * 0.8f, h * 0.025f, rnd, 32);
    p.fill(areaBelow(Path::smoothLine(near), h),
           Paint::linear({0, h * 0.76f}, Colour::hex(0xA9D78B), {0, h}, Colour::hex(0x86C46C)));
    // Light strokes of grass and a sprinkle of flowers, kept to the foreground.
    for (int i = 0; i < 90; ++i) {
        Point b{rnd.range(0, w), rnd.range(h * 0.72f, h * 0.99f)};
        // Strokes lengthen towards the viewer: k is 5 pixels at 0.72h and 12 at 0.99h. They lean
        // right, with the tip 0.8k across and k up.
        float k = 5 + 7 * (b.y - h * 0.72f) / (h * 0.27f);
        p.line(Path::smoothLine({b, {b.x + k * 0.3f, b.y - k * 0.6f}, {b.x + k * 0.8f, b.y - k}}),
               1.4f, {255, 255, 255, 60});
    }
    scatterMeadow(p, rnd, 0, w, h * 0.8f, h * 0.98f, 40, 4.5f);
    // Two birds far off.
    for (Point b : {Point{w * 0.63f, h * 0.2f}, Point{w * 0.67f, h * 0.23f}}) {
        // A bird is two separate strokes that meet at b. Smoothing one line through both wings
        // would round off the sharp notch between them.
        p.line(Path::smoothLine({{b.x - 9, b.y}, {b.x - 4, b.y - 4}, {b.x, b.y}}), 1.8f,
               Colour::hex(0x102A48));
        p.line(Path::smoothLine({{b.x, b.y}, {b.x + 4, b.y - 4}, {b.x + 9, b.y}}), 1.8f,
               Colour::hex(0x102A48));
    }
}

namespace {

// A cloud of round puffs on a flat base: its body runs from `top` down to `base`, edged and
// shadowed in the given tones, with a soft highlight.
struct CloudTones {
    // puffyCloud() callers fill these by position, so a change of order here must be made in both
    // callers too.
    Rgba top, base, edge, shadow, highlight;
};

void puffyCloud(Painter& p, const PictureSpec& s, const CloudTones& tones) {
    const float w = s.w(), h = s.h();
    SeededRandom rnd = s.random();
    const float base = h * 0.8f;
    // Wider pictures get more puffs: a width of twice the height gives int(3.2), so 3, and three
    // times the height gives int(4.8), so 4. The lower limit also keeps n from being zero in the
    // divisions below.
    const int n = std::clamp(int(w / h * 1.6f), 3, 6);
    // This flat body ties the puffs together. They are added to the same path, so the shadow, the
    // gradient and the edge treat the cloud as one shape.
    Path cloud =
        Path::roundedRect(w * 0.08f, base - h * 0.3f, w * 0.92f, base + h * 0.1f, h * 0.2f);
    for (int i = 0; i < n; ++i) {
        float t = (i + 0.5f) / n;
        // The sine makes the middle puffs largest. With three puffs the outer ones have t at 1/6
        // and 5/6 and a radius of 0.32h, the middle one 0.42h, before the random factor.
        float r = h * (0.22f + 0.2f * std::sin(kPi * t)) * rnd.range(0.92f, 1.1f);
        // Limits a puff to a little over its share of the width. At 200 by 100 with three puffs
        // the limit is 33.3 + 12 = 45.3, which cuts the middle one's largest draw of 46.2.
        r = std::min(r, w * 0.5f / n + h * 0.12f);
        float cx = w * 0.1f + t * w * 0.8f + rnd.range(-0.03f, 0.03f) * w;
        // Leaves at least 3 pixels above a puff. With h 100, a radius of 42 gives max(48.5, 45)
        // and sits by the base; a radius of 45.3 gives max(46, 48.3) and is pushed down.
        float cy = std::max(base - r * 0.75f, r + 3);
        cloud.add(Path::circle({cx, cy}, r));
    }
    p.shadow(cloud, {0, 3}, 3, tones.shadow);
    p.shape(cloud, Paint::linear({0, h * 0.1f}, tones.top, {0, base + h * 0.1f}, tones.base),
            tones.edge, 2.0f);
    p.clip(cloud);
    p.fill(Path::ellipse({w * 0.4f, h * 0.38f}, w * 0.22f, h * 0.16f), tones.highlight);
    p.unclip();
}

}  // namespace

void LandscapePictures::cloud(Painter& p, const PictureSpec& s) {
    puffyCloud(p, s,
               {kWhite,
                Colour::hex(0xDCEAF5),
                Colour::hex(0xB7CFE4),
                {120, 160, 200, 60},
                {255, 255, 255, 150}});
}

void LandscapePictures::duskCloud(Painter& p, const PictureSpec& s) {
    // Slate blue, lit a little from above: deep enough that white text reads over it.
    puffyCloud(p, s,
               {Colour::hex(0x5F7FA3),
                Colour::hex(0x34506F),
                Colour::hex(0x233A55),
                {10, 25, 45, 70},
                {150, 180, 215, 60}});
}

void LandscapePictures::hill(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    SeededRandom rnd = s.random();
    // The peak stays between 0.38w and 0.55w, inside its neighbours at 0.12w and 0.85w, so the
    // profile runs from left to right without folding back.
    float peakX = w * rnd.range(0.38f, 0.55f), top = h * 0.12f;
    std::vector<Point> profile{
        {0, h}, {w * 0.12f, h * 0.55f}, {peakX, top}, {w * 0.85f, h * 0.45f}, {w, h}};
    profile = Path::smoothLine(profile);
    // The profile already starts and ends at h, so the corners that areaBelow() adds fall on its
    // ends and the mound gets no side walls.
    Path mound = areaBelow(profile, h);
    const Rgba green = Colour::hex(0x8CCB6A);
    p.fill(mound, Paint::linear({0, top}, Colour::shade(green, -0.25f), {0, h},
                                Colour::shade(green, 0.12f)));
    p.clip(mound);
    // Lighter bands following the slope, like rows of grass catching the sun.
    for (int i = 1; i <= 3; ++i) {
        std::vector<Point> band;
        // The bands are the smoothed profile itself, moved down by 0.17h, 0.34h and 0.51h. They
        // leave the mound towards its sides, where the clip cuts them.
        for (Point q : profile) band.push_back({q.x, q.y + h * 0.17f * i});
        p.line(Path::smoothLine(band), h * 0.05f, {255, 255, 255, 40});
    }
    // A width of 560 gives 20 plants and one below 28 gives none. The band is a plain box, so the
    // clip is still needed for plants that miss the slope.
    scatterMeadow(p, rnd, w * 0.1f, w * 0.9f, h * 0.45f, h * 0.95f, int(w / 28),
                  std::max(3.0f, h / 34));
    p.unclip();
    // Drawn after unclip(), because the clip would cut away the outer half of this line. The fade
    // comes last so that the outline and the plants fade along with the mound.
    p.line(profile, 2.5f, Colour::shade(green, 0.45f));
    // Hills stand in the meadow, so their foot fades into it instead of ending in an edge.
    p.fadeDown(h * 0.86f, h);
}

void LandscapePictures::ground(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    SeededRandom rnd = s.random();
    const Rgba grassC = Colour::hex(0x86C766), soil = Colour::hex(0xD3A476);
    // The strip is closed r below the picture, which puts its bottom corners and bottom outline
    // out of sight: h 100 and w 400 give r 50 and a shape from 22 down to 150.
    float top = h * 0.22f, r = std::min(h * 0.5f, w * 0.2f);
    // Rounded shoulders so the strip's ends look finished where they show.
    Path earth = Path::roundedRect(0, top, w, h + r, r);
    p.fill(earth,
           Paint::linear({0, top}, Colour::shade(soil, -0.1f), {0, h}, Colour::shade(soil, 0.15f)));
    p.clip(earth);
    for (int i = 0; i < int(w / 18); ++i) {
        // Stones start at 0.67h, below the turf, whose scallops end near 0.60h once the picture is
        // 50 or more high.
        Point c{rnd.range(0, w), rnd.range(top + h * 0.45f, h * 0.95f)};
        float k = rnd.range(2, 4.5f) * std::max(1.0f, h / 70);
        p.fill(Path::ellipse(c, k * 1.4f, k), Colour::alpha(Colour::shade(soil, 0.2f), 120));
    }
    // The grass layer, hanging over the earth in soft scallops.
    float depth = h * 0.3f, bump = std::max(4.0f, h * 0.08f);
    Path turf = Path::rect(-5, top - 2, w + 5, top + depth);
    // Circles stand 1.6 * bump apart but are 2 * bump wide, so neighbours overlap without gaps: a
    // height of 100 gives a bump of 8, 12.8 apart and 16 wide. The row begins and ends outside the
    // strip, and the clip trims it to the rounded shoulders.
    for (float x = -bump; x < w + 2 * bump; x += bump * 1.6f)
        turf.add(Path::circle({x, top + depth + rnd.range(-1, 1)}, bump));
    p.fill(turf,
           Paint::linear({0, top}, Colour::shade(grassC, -0.2f), {0, top + depth + bump}, grassC));
    p.unclip();
    p.outline(earth, 2.0f, Colour::shade(grassC, 0.5f));
    // Tufts and flowers standing on the top edge.
    for (float x = r * 0.6f; x < w - r * 0.6f; x += rnd.range(18, 40)) {
        if (rnd.next() % 3 == 0)
            Details::daisy(p, {x, top + 2}, std::max(3.0f, h / 16),
                           rnd.next() % 2 ? kWhite : Colour::hex(0xFFE27A), Colour::hex(0xF2A93B));
        else
            Details::tuft(p, {x, top + 3}, std::max(6.0f, h * 0.2f), Colour::shade(grassC, 0.15f));
    }
}

void LandscapePictures::grass(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    SeededRandom rnd = s.random();
    const Rgba green = Colour::hex(0x7DC35F);
    Path blades;
    blades.moveTo({0, h});
    // A step adds a notch at 0.42h and a tip between 0.05h and 0.3h, so tips stand above the
    // notches. A tip lies 3 to 7 pixels into its 10 pixel step, which keeps x rising from point to
    // point.
    for (float x = 0; x <= w; x += 10) {
        float tip = h * rnd.range(0.05f, 0.3f);
        blades.lineTo({x, h * 0.42f});
        blades.lineTo({x + 5 + rnd.range(-2, 2), tip});
    }
    // The last tip can lie past the edge: with w 100 the final x is 100 and its tip is at 103 to
    // 107. This brings the outline back to w before it goes down to the corner.
    blades.lineTo({w, h * 0.42f}).lineTo({w, h});
    blades.close();
    p.fill(blades, Paint::linear({0, 0}, Colour::shade(green, -0.25f), {0, h},
                                 Colour::shade(green, 0.15f)));
    p.clip(Path::rect(0, 0, w, h));
    for (int i = 0; i < int(w / 12); ++i) {
        Point b{rnd.range(0, w), rnd.range(h * 0.55f, h)};
        p.line({b, {b.x + rnd.range(-4, 4), b.y - h * 0.25f}}, 1.6f,
               Colour::alpha(Colour::shade(green, 0.3f), 150));
    }
    scatterMeadow(p, rnd, 0, w, h * 0.35f, h * 0.8f, int(w / 40), std::max(3.5f, h / 14));
    p.unclip();
}

void LandscapePictures::mountains(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    SeededRandom rnd = s.random();
    // The base is the y of a range's foot and height the tallest peak above it. Rows go from far
    // to near and are painted in that order; the tests for k == 2 and k == 0 below depend on it.
    struct Range {
        float base, height;
        Rgba top, foot;
    } ranges[] = {
        {h * 0.5f, h * 0.45f, Colour::hex(0x34577A), Colour::hex(0x2E4F6A)},
        {h * 0.68f, h * 0.4f, Colour::hex(0x2B5E4F), Colour::hex(0x2D5C45)},
        {h * 0.85f, h * 0.3f, Colour::hex(0x2F6A2E), Colour::hex(0x3A7232)},
    };
    // The farthest ridge, low and even, closes the picture from near its top down, so the
    // valleys of the ranges before it never open onto what lies behind the picture.
    auto farthest = rollingLine(w, h * 0.05f, h * 0.025f, rnd, 40);
    p.fill(areaBelow(Path::smoothLine(farthest), h),
           Paint::linear({0, 0}, Colour::hex(0x2C4C70), {0, h * 0.5f}, Colour::hex(0x2A4866)));
    for (std::size_t k = 0; k < std::size(ranges); ++k) {
        const Range& r = ranges[k];
        // Peaks of mixed width and height with steep shoulders, so the ridge reads as
        // mountains rather than a wave; the nearest range rolls more gently.
        std::vector<Point> ridge, peaks;
        // The ridge begins 20 to 120 pixels left of the picture, so the first peak is cut at a
        // varying place. With a span of 200 the shoulders lie at 80 and 120 around a peak at 100;
        // in the nearest range they lie at 60 and 140.
        float x = -rnd.range(20, 120), steep = k == 2 ? 0.3f : 0.4f;
        while (x < w + 60) {
            float span = rnd.range(150, 300), top = r.height * rnd.range(0.5f, 1.0f);
            float valley = r.height * rnd.range(0.05f, 0.25f);
            // A peak has at least half the range's height and a valley at most a quarter, so the
            // shoulder falls between them. Valley 10, top 80 and a draw of 0.75 give 10 + 70 *
            // 0.75 = 62.5.
            float shoulder = valley + (top - valley) * rnd.range(0.7f, 0.8f);
            ridge.push_back({x, r.base - valley});
            ridge.push_back({x + span * steep, r.base - shoulder});
            ridge.push_back({x + span * 0.5f, r.base - top});
            // The right shoulder gets 0.85 to 1.0 of the left one's height, so a peak is seldom a
            // mirror image of itself.
            ridge.push_back({x + span * (1 - steep), r.base - shoulder * rnd.range(0.85f, 1.0f)});
            // Peaks are kept in their own list because smoothing replaces the ridge with a line in
            // which they can no longer be picked out.
            peaks.push_back({x + span * 0.5f, r.base - top});
            x += span;
        }
        ridge = Path::smoothLine(ridge);
        Path range = areaBelow(ridge, h);
        p.fill(range, Paint::linear({0, r.base - r.height}, r.top, {0, h}, r.foot));
        // Light on the left slopes, a shaded fold down the right of each peak, snow far off.
        p.clip(range);
        for (Point pk : peaks) {
            // The peak's height above the foot scales its details: with a drop of 100 the light
            // wedge meets the foot between 90 and 20 pixels left of the peak.
            float drop = r.base - pk.y;
            p.fill(Path::polygon({pk, {pk.x - drop * 0.9f, r.base}, {pk.x - drop * 0.2f, r.base}}),
                   {255, 255, 255, 18});
            p.line(Path::smoothLine({pk,
                                     {pk.x + drop * 0.12f, pk.y + drop * 0.45f},
                                     {pk.x + drop * 0.05f, r.base}}),
                   2.5f, Colour::alpha(Colour::shade(r.top, 0.3f), 90));
            // Peaks have 0.5 to 1.0 of the range's height, so 0.75 selects the upper half of that
            // span. The patch is centred on the tip, and the clip removes what would stand above
            // the ridge.
            if (k == 0 && drop > r.height * 0.75f)
                p.fill(Path::ellipse({pk.x, pk.y}, drop * 0.16f, drop * 0.12f),
                       Colour::hex(0x5A7894));
        }
        p.unclip();
        // The mist follows this line but comes before the next range, so nearer ridges stand in
        // front of it.
        p.line(ridge, 2.0f, Colour::alpha(Colour::shade(r.top, 0.35f), 160));
        // Mist drifting along the range's foot.
        p.fill(Path::rect(0, r.base - h * 0.08f, w, r.base + h * 0.04f),
               Paint::linear({0, r.base - h * 0.08f}, {120, 150, 180, 0}, {0, r.base},
                             {120, 150, 180, 40}));
    }
}

void LandscapePictures::pond(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    SeededRandom rnd = s.random();
    Point c{w / 2, h * 0.55f};
    float rx = w / 2 - 4, ry = h * 0.42f;
    p.fill(Path::ellipse({c.x, c.y + 2}, rx, ry), Colour::hex(0x8CC66E));
    // The water must keep positive radii, so w has to be above 24 and h at least 17. Its centre is
    // 1 pixel lower than the bank's, which leaves a rim of 8 pixels at the top and sides and 6 at
    // the bottom.
    Path water = Path::ellipse({c.x, c.y + 3}, rx - 8, ry - 7);
    p.shape(
        water,
        Paint::linear({0, c.y - ry}, Colour::hex(0xA9E0F0), {0, c.y + ry}, Colour::hex(0x4E9FC6)),
        Colour::hex(0x5C9E78), 2.5f);
    p.clip(water);
    for (int i = 0; i < 4; ++i) {
        Point q{c.x + rnd.range(-0.5f, 0.5f) * rx, c.y + rnd.range(-0.3f, 0.5f) * ry};
        p.fill(Path::arcBand(q, rx * 0.12f, rx * 0.12f + 2, 200, 340), {255, 255, 255, 140});
    }
    p.unclip();
    // Lily pads with their notch, and a pink blossom on the biggest.
    const Rgba pad = Colour::hex(0x5FB552);
    for (int i = 0; i < 3; ++i) {
        Point q{c.x + (i - 1) * rx * 0.5f + rnd.range(-8, 8), c.y + rnd.range(-0.1f, 0.35f) * ry};
        float r = std::min(rx, ry) * (i == 1 ? 0.32f : 0.22f);
        float turn = rnd.range(0, 360);
        // The band covers 310 degrees from an inner radius of 0, which leaves a notch of 50
        // degrees. The squash to 0.55 comes after the turn, so a pad lies flat whichever way its
        // notch points.
        p.shape(Path::arcBand(q, 0, r, turn + 25, turn + 335)
                    .transformed(Transform::scaling(1, 0.55f, q)),
                pad, Colour::shade(pad, 0.4f), 1.5f);
        if (i == 1) {
            // Five petals fan out from -44 to 44 degrees in steps of 22, and the yellow heart is
            // painted over their feet.
            Point f{q.x, q.y - r * 0.2f};
            for (int k = -2; k <= 2; ++k)
                p.shape(Path::ellipse({f.x + k * r * 0.16f, f.y - r * 0.2f}, r * 0.14f, r * 0.34f,
                                      k * 22.0f),
                        Colour::hex(0xF7A8C4), Colour::hex(0xD46A92), 1.2f);
            p.fill(Path::circle({f.x, f.y - r * 0.05f}, r * 0.1f), Colour::hex(0xFFD866));
        }
    }
    // A few reeds on the far bank.
    for (int i = 0; i < 3; ++i) {
        float x = c.x + rx * (0.55f + 0.1f * i);
        float y = c.y - ry * 0.55f + i * 4;
        p.line(
            Path::smoothLine({{x, y + ry * 0.4f}, {x + 2, y - ry * 0.2f}, {x + 5, y - ry * 0.6f}}),
            2, Colour::hex(0x5E9B45));
        p.fill(Path::ellipse({x + 5, y - ry * 0.55f}, 3, 7, 10), Colour::hex(0x9A6A42));
    }
}

void LandscapePictures::waterfall(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    SeededRandom rnd = s.random();
    const Rgba stone = Colour::hex(0xA59A88);
    // The boulders go first so that the water covers their inner sides: the left one reaches to
    // about 0.36w, while the fall begins at 0.28w.
    boulder(p, {w * 0.16f, h * 0.45f}, w * 0.2f, h * 0.42f, stone, rnd);
    boulder(p, {w * 0.84f, h * 0.5f}, w * 0.19f, h * 0.38f, Colour::shade(stone, 0.08f), rnd);
    // The falling water, streaked; the streaks move down by half a step each frame.
    float x0 = w * 0.28f, x1 = w * 0.72f, top = h * 0.06f, foot = h * 0.82f;
    Path fall = Path::polygon({{x0, top}, {x1, top}, {x1 + 6, foot}, {x0 - 6, foot}}, 8);
    p.shape(fall, Paint::linear({0, top}, Colour::hex(0x9FDCF2), {0, foot}, Colour::hex(0xD8F2FB)),
            Colour::hex(0x6FB6D6), 2);
    p.clip(fall);
    // The streaks repeat after one step, so two moves of half a step make a loop of two frames. At
    // h 100 the step is 12 and the shift 6, used on even frames.
    float step = h * 0.12f, shift = (s.frame % 2 == 0) ? step / 2 : 0;
    for (int k = 0; k < 7; ++k) {
        float x = x0 + (x1 - x0) * (k + 0.5f) / 7;
        // Rows start a step above the lip so that the top stays filled with or without the shift.
        // Odd columns sit 0.3 of a step lower to break up the rows.
        for (float y = top - step + shift + (k % 2) * step * 0.3f; y < foot; y += step)
            p.line({{x, y}, {x + 1, y + step * 0.55f}}, 2.2f, {255, 255, 255, 190});
    }
    p.unclip();
    // The pool and its foam, which bubbles differently in each frame.
    Path pool = Path::ellipse({w / 2, h * 0.88f}, w * 0.46f, h * 0.09f);
    // The pool's top edge at 0.79h lies above the fall's foot at 0.82h, which hides the fall's
    // straight lower edge.
    p.shape(
        pool,
        Paint::linear({0, h * 0.8f}, Colour::hex(0x8ED3EC), {0, h * 0.97f}, Colour::hex(0x4E9FC6)),
        Colour::hex(0x3F8DB4), 2);
    // The foam has its own generator, seeded with 17 for frame 0 and 7936 for frame 1, so its
    // bubbles change without using draws from rnd.
    SeededRandom foam(s.frame * 7919u + 17u);
    Path froth;
    for (int i = 0; i < 9; ++i)
        froth.add(Path::circle({w / 2 + foam.range(-0.2f, 0.2f) * w, foot + foam.range(-4, 6)},
                               foam.range(5, 10)));
    p.shape(froth, kWhite, Colour::hex(0xBFE3F2), 1.5f);
    // Moss and a bush at the lip.
    p.shape(Path::ellipse({w * 0.2f, top + 4}, w * 0.16f, h * 0.04f), Colour::hex(0x7DBF5E),
            Colour::hex(0x4F8F3A), 1.5f);
    p.shape(Path::ellipse({w * 0.82f, top + 8}, w * 0.15f, h * 0.045f), Colour::hex(0x7DBF5E),
            Colour::hex(0x4F8F3A), 1.5f);
}

void LandscapePictures::rocks(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    SeededRandom rnd = s.random();
    const Rgba stones[] = {Colour::hex(0xA7A39A), Colour::hex(0xB9AE9C), Colour::hex(0x9AA3A6)};
    // Two rocks at least also keep the bounds of the clamp on cx in order: with n 2, rx is at most
    // 0.35w and the lower bound 0.378w + 3, which stays below the upper one for widths above about
    // 25.
    int n = std::clamp(int(w / h * 1.6f), 2, 4);
    for (int i = 0; i < n; ++i) {
        float t = (i + 0.5f) / n;
        // A slot is w / n wide. Neighbouring radii add up to at least 1.1 slots, so the rocks
        // crowd together instead of standing apart.
        float rx = w / n * rnd.range(0.55f, 0.7f);
        float ry = h * (i % 2 ? rnd.range(0.28f, 0.34f) : rnd.range(0.36f, 0.44f));
        // Lumps reach a little past rx; the outer rocks stay inside the picture.
        float cx = std::clamp(w * t, rx * 1.08f + 3, w - rx * 1.08f - 3);
        // The number moves the start of the colour cycle: number 4 gives the first rock stones[1].
        boulder(p, {cx, h - ry - 4}, rx, ry, stones[(i + s.number) % 3], rnd);
    }
    for (float x = 8; x < w - 8; x += rnd.range(22, 45))
        Details::tuft(p, {x, h - 3}, std::max(8.0f, h * 0.14f), Colour::hex(0x6DB24F));
}

void LandscapePictures::pebbles(Painter& p, const PictureSpec& s) {
    const float w = s.w(), h = s.h();
    SeededRandom rnd = s.random();
    // Steps are a share of the height, so a flat strip gets many small stones. The height must be
    // above zero, or x would not advance.
    for (float x = h * 0.5f; x < w - h * 0.3f; x += rnd.range(h * 0.7f, h * 1.1f)) {
        float ry = rnd.range(h * 0.25f, h * 0.4f);
        Rgba c = Colour::mix(Colour::hex(0xB0A496), Colour::hex(0x8C99A0), rnd.range(0, 1));
        p.shape(Path::ellipse({x, h - ry - 1.5f}, ry * rnd.range(1.2f, 1.7f), ry), c,
                Colour::shade(c, 0.45f), 1.2f);
    }
}

}  // namespace tools
