#pragma once

#include <SDL.h>

namespace desktop {

// Where SDL's software renderer puts the app's surface (its logical size) in a window of
// another size, in whole window pixels, and what it stretches there. Found by comparing its
// output: the surface is scaled by SDL_RenderGetScale and centred, and a copy's or a clip's
// corner and size are each truncated (towards zero) to whole pixels after scaling.
struct WindowPixels {
    float scale = 1;
    SDL_Rect area{0, 0, 0, 0};  // the surface in window pixels
    int windowWidth = 0, windowHeight = 0;

    // The renderer's present placement (its logical size, scale and output size).
    static WindowPixels of(SDL_Renderer* renderer);

    bool scaled() const { return scale != 1; }
    // A rectangle in surface coordinates (y down), as SDL places it.
    SDL_Rect place(float x, float y, float width, float height) const;
    // Surface coordinates that place() maps exactly onto `pixels`.
    SDL_FRect surfaceRectAt(const SDL_Rect& pixels) const;

    // What SDL stretches for a copy of `source` placed at `at` under `clip` (both in window
    // pixels; no clip: null): the source region (`from`) and the window rectangle it is
    // stretched onto (`onto`), whose pixels the window's own edges may then cut without
    // changing the rest. A clip, or the edge of the surface where bars lie beside it, that
    // cuts the copy narrows both: the part of `at` inside, and the source region that part
    // maps to, each edge rounded to the nearest pixel. False where SDL's stretch is not known
    // to be that (a copy cut both that way and by the window's edge) or leaves nothing.
    [[nodiscard]] bool stretched(const SDL_Rect& at, const SDL_Rect& source, const SDL_Rect* clip,
                                 SDL_Rect& from, SDL_Rect& onto) const;
};

}  // namespace desktop
