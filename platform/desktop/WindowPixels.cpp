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
    if (lw <= 0 || lh <= 0 || sx != sy) {
        p.area = {0, 0, ow, oh};
        return p;
    }
    p.scale = sx;
    int w = int(float(lw) * sx), h = int(float(lh) * sy);
    p.area = {(ow - w) / 2, (oh - h) / 2, w, h};
    p.fillsWindow = w == ow && h == oh;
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
    auto inside = [&](const SDL_Rect& r) {
        return at.x >= r.x && at.y >= r.y && at.x + at.w <= r.x + r.w && at.y + at.h <= r.y + r.h;
    };
    from = source, onto = at;
    bool clipCuts = clip && !inside(*clip);
    if (!inside(area) && (clipCuts || !fillsWindow)) return false;
    if (clipCuts) {
        if (!SDL_IntersectRect(&at, clip, &onto)) return false;
        double fx = double(source.w) / at.w, fy = double(source.h) / at.h;
        auto nearest = [](double v) { return int(std::floor(v + 0.5)); };
        from = {source.x + nearest((onto.x - at.x) * fx), source.y + nearest((onto.y - at.y) * fy),
                nearest(onto.w * fx), nearest(onto.h * fy)};
    }
    return from.w > 0 && from.h > 0 && onto.w > 0 && onto.h > 0;
}

}  // namespace desktop
