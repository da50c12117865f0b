#include "platform/desktop/WindowPixels.h"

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
    return p;
}

SDL_Rect WindowPixels::place(float x, float y, float width, float height) const {
    return {area.x + int(x * scale), area.y + int(y * scale), int(width * scale),
            int(height * scale)};
}

SDL_FRect WindowPixels::surfaceRectAt(const SDL_Rect& r) const {
    // Half a pixel in keeps the truncation on the intended pixel however the division rounds.
    return {(float(r.x - area.x) + 0.5f) / scale, (float(r.y - area.y) + 0.5f) / scale,
            (float(r.w) + 0.5f) / scale, (float(r.h) + 0.5f) / scale};
}

}  // namespace desktop
