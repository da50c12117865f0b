#include "platform/desktop/WindowPixels.h"

#include <cmath>

namespace desktop {

WindowPixels WindowPixels::of(SDL_Renderer* renderer) {
    WindowPixels p;
    int ow = 0, oh = 0, lw = 0, lh = 0;
    SDL_GetRendererOutputSize(renderer, &ow, &oh);
    SDL_RenderGetLogicalSize(renderer, &lw, &lh);
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    p.windowWidth = ow, p.windowHeight = oh;
    if (lw <= 0 || lh <= 0 || sx != sy) {
        p.area = {0, 0, ow, oh};
        return p;
    }
    p.scale = sx;
    int w = int(float(lw) * sx), h = int(float(lh) * sy);
    p.area = {(ow - w) / 2, (oh - h) / 2, w, h};
    return p;
}

SDL_Rect WindowPixels::place(float x, float y, float width, float height) const {
    return {area.x + int(x * scale), area.y + int(y * scale), int(width * scale),
            int(height * scale)};
}

SDL_FRect WindowPixels::surfaceRectAt(const SDL_Rect& r) const {
    // Half a pixel away from zero keeps the truncation on the intended pixel however the
    // division rounds.
    auto at = [&](int pixels) { return (float(pixels) + (pixels < 0 ? -0.5f : 0.5f)) / scale; };
    return {at(r.x - area.x), at(r.y - area.y), at(r.w), at(r.h)};
}

bool WindowPixels::stretched(const SDL_Rect& at, const SDL_Rect& source, const SDL_Rect* clip,
                             SDL_Rect& from, SDL_Rect& onto) const {
    // What cuts the copy before the stretch: the clip, and the surface's edges where bars lie
    // beside them. Where the surface meets the window's edge, the edge cuts the stretched
    // pixels instead.
    constexpr int kFar = 1 << 28;
    SDL_Rect cut = area;
    if (area.w == windowWidth) cut.x = -kFar, cut.w = 2 * kFar;
    if (area.h == windowHeight) cut.y = -kFar, cut.h = 2 * kFar;
    if (clip && !SDL_IntersectRect(&cut, clip, &cut)) return false;
    auto inside = [&](const SDL_Rect& r) {
        return at.x >= r.x && at.y >= r.y && at.x + at.w <= r.x + r.w && at.y + at.h <= r.y + r.h;
    };
    bool edgeCuts = !inside({0, 0, windowWidth, windowHeight});
    from = source, onto = at;
    if (!inside(cut)) {
        if (edgeCuts) return false;  // cut both ways
        if (!SDL_IntersectRect(&at, &cut, &onto)) return false;
        double fx = double(source.w) / at.w, fy = double(source.h) / at.h;
        auto nearest = [](double v) { return int(std::floor(v + 0.5)); };
        from = {source.x + nearest((onto.x - at.x) * fx), source.y + nearest((onto.y - at.y) * fy),
                nearest(onto.w * fx), nearest(onto.h * fy)};
    }
    return from.w > 0 && from.h > 0 && onto.w > 0 && onto.h > 0;
}

}  // namespace desktop
