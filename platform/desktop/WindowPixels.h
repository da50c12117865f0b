#pragma once

#include <SDL.h>

namespace desktop {

// Where SDL's software renderer puts the app's surface (its logical size) in a window of
// another size, in whole window pixels. Found by comparing its output: the surface is scaled
// by SDL_RenderGetScale and centred, and a copy's or a clip's corner and size are each cut to
// whole pixels (truncated) after scaling. Holds for corners at or right of and below the
// surface's origin; callers leave anything else to SDL.
struct WindowPixels {
    float scale = 1;
    SDL_Rect area{0, 0, 0, 0};  // the surface in window pixels

    // The renderer's present placement (its logical size, scale and output size).
    static WindowPixels of(SDL_Renderer* renderer);

    bool scaled() const { return scale != 1; }
    // A rectangle in surface coordinates (y down, x and y not negative), as SDL places it.
    SDL_Rect place(float x, float y, float width, float height) const;
    // Surface coordinates that place() maps exactly onto `pixels`.
    SDL_FRect surfaceRectAt(const SDL_Rect& pixels) const;
};

}  // namespace desktop
