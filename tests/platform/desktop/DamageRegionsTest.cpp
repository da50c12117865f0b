// Which rectangles of a 1024x768 surface a frame must draw again after the last one shown.
#if PRIMER_HAVE_DESKTOP

#include "platform/desktop/DamageRegions.h"
#include "platform/desktop/QuadMapping.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

namespace {

using desktop::DamageRegions;
using engine::DrawList;
using engine::DrawQuad;
// x, y, width, height
using Regions = std::vector<std::array<int, 4>>;

Regions of(const std::vector<SDL_Rect>& rects) {
    Regions out;
    for (const SDL_Rect& r : rects) out.push_back({r.x, r.y, r.w, r.h});
    return out;
}

struct Scene {
    // A full-surface background, then a 100x50 picture at (x, y) (surface coordinates, y up)
    // inside a clip of the left half, then a 20x20 one at `second`, unclipped, then twelve
    // 4x4 dots in a row far apart, the first `movedDots` a pixel to the right.
    float backgroundX = 0;
    float x = 10, y = 10;
    float angle = 0;  // the clipped picture turned about its corner, in radians
    engine::Vec2 second{500, 100};
    int movedDots = 0;
    bool extraQuad = false;
    engine::Rect clip{0, 0, 512, 768};
    std::uint8_t fadeOpacity = 0;  // a fill over everything when not 0

    void record(DrawList& list, const engine::Texture* t) const {
        list.clear();
        list.quad(quad(t, backgroundX, 0, 1024, 768));
        list.pushClip(clip);
        DrawQuad q = quad(t, x, y, 100, 50);
        if (angle != 0) {
            float c = std::cos(angle), s = std::sin(angle);
            q.transform = {c, s, -s, c, x, y};
        }
        list.quad(q);
        list.popClip();
        list.quad(quad(t, second.x, second.y, 20, 20));
        for (int i = 0; i < 12; ++i)
            list.quad(quad(t, 40 + 80.0f * i + (i < movedDots), 300, 4, 4));
        if (extraQuad) list.quad(quad(t, 0, 0, 4, 4));
        if (fadeOpacity) list.fill({0, 0, 1024, 768}, {0, 0, 0}, fadeOpacity);
    }
    static DrawQuad quad(const engine::Texture* t, float x, float y, float w, float h) {
        DrawQuad q;
        q.texture = t;
        q.source = {0, 0, w, h};
        q.size = {w, h};
        q.transform = {1, 0, 0, 1, x, y};
        return q;
    }
};

// The rectangles between the two scenes' frames; none: the whole frame.
std::optional<Regions> damaged(const Scene& before, const Scene& after,
                               const engine::Texture& texture) {
    DrawList last, next;
    before.record(last, &texture);
    after.record(next, &texture);
    DamageRegions damage;
    if (!damage.between(last, next, 1024, 768)) return std::nullopt;
    return of(damage.regions());
}

// One frame after another: `both` shapes the two scenes alike, `change` the second.
struct Case {
    const char* what;
    std::function<void(Scene&)> change;
    std::optional<Regions> expected;  // none: the whole frame
    std::function<void(Scene&)> both = [](Scene&) {};
};

void expectDamage(const std::vector<Case>& cases) {
    auto texture = engine::makeRef<engine::Texture>("t.png", 1024, 768);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Scene before, after;
        c.both(before), c.both(after);
        c.change(after);
        EXPECT_EQ(damaged(before, after, *texture), c.expected);
    }
}

TEST(DamageRegions, AreWhereTheFrameDrawsOtherPixels) {
    constexpr int p = DamageRegions::kPad;
    expectDamage({
        {"nothing changed", [](Scene&) {}, Regions{}},
        // Old place y 708..758 (top-left), new one 40 pixels right: overlapping, one region.
        {"moved right", [](Scene& s) { s.x = 50; },
         Regions{{10 - p, 708 - p, 140 + 2 * p, 50 + 2 * p}}},
        {"moved far: old and new place apart", [](Scene& s) { s.x = 300, s.y = 300; },
         Regions{{10 - p, 708 - p, 100 + 2 * p, 50 + 2 * p},
                 {300 - p, 418 - p, 100 + 2 * p, 50 + 2 * p}}},
        {"moved half out of its clip: cut at the clip's edge", [](Scene& s) { s.x = 462; },
         Regions{{10 - p, 708 - p, 100 + 2 * p, 50 + 2 * p}, {462 - p, 708 - p, 50 + p, 54}}},
        {"half a pixel: grown to whole pixels", [](Scene& s) { s.x = 10.5f; },
         Regions{{10 - p, 708 - p, 101 + 2 * p, 50 + 2 * p}}},
        {"turned: its corners' box", [](Scene& s) { s.angle = 0.1f; },
         Regions{{10 - 5 - p, 708 - 10 - p, 105 + 2 * p, 60 + 2 * p}}},
        {"the unclipped one, off the surface's edge: cut at the edge",
         [](Scene& s) { s.second.x = 1014; },
         Regions{{500 - p, 648 - p, 20 + 2 * p, 20 + 2 * p}, {1014 - p, 648 - p, 12, 24}}},
        {"a region that cuts a turned picture grows to hold it",
         [](Scene& s) {
             s.second = {50, 50};
         },
         Regions{{500 - p, 648 - p, 20 + 2 * p, 20 + 2 * p},
                 {10 - 5 - p, 708 - 10 - p, 105 + 2 * p, 60 + 2 * p}},
         [](Scene& s) { s.angle = 0.1f; }},
        {"two dots moved", [](Scene& s) { s.movedDots = 2; },
         Regions{{40 - p, 464 - p, 5 + 2 * p, 4 + 2 * p},
                 {120 - p, 464 - p, 5 + 2 * p, 4 + 2 * p}}},
        {"nine dots moved: too many rectangles", [](Scene& s) { s.movedDots = 9; }, std::nullopt},
        {"the background moved: all of the surface", [](Scene& s) { s.backgroundX = 1; },
         std::nullopt},
        {"another call", [](Scene& s) { s.extraQuad = true; }, std::nullopt},
        {"another clip", [](Scene& s) { s.clip.size.width = 500; }, std::nullopt},
        {"a fade over everything", [](Scene& s) { s.fadeOpacity = 10; }, std::nullopt},
    });
}

// A clip cuts exactly only a copy that lands on whole pixels at its source's own size, as
// QuadMapping hands its size to SDL: a scale a hair from 1 counts as 1 for both.
TEST(DamageRegions, ClipsExactlyOnlyCopiesOfTheirOwnWholeSize) {
    struct Case {
        const char* what;
        float scaleX, scaleY;
        bool flipX;
        bool exact;
    };
    const float hair = 1 + 0.4f * desktop::QuadMapping::kWholeWithin / 100;
    const Case cases[] = {
        {"its own size", 1, 1, false, true},
        {"a hair off its own size", hair, 1 / hair, false, true},
        {"between pixels", 1.015f, 1, false, false},
        {"twice its size", 2, 2, false, false},
        {"mirrored", 1, 1, true, false},
    };
    for (const Case& c : cases) {
        DrawQuad q;
        q.source = {0, 0, 100, 50};
        q.size = {100, 50};
        q.transform = {c.scaleX, 0, 0, c.scaleY, 10.5f, 20.25f};
        q.flipX = c.flipX;
        EXPECT_EQ(DamageRegions::clipsExactly(q), c.exact) << c.what;
        if (c.exact) {
            const desktop::QuadMapping m = desktop::QuadMapping::of(q, 768, 100, 50);
            EXPECT_EQ(m.width, 100) << c.what;
            EXPECT_EQ(m.height, 50) << c.what;
        }
    }
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
