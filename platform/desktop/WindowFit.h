#pragma once

namespace desktop {

// Where the first window goes when the launch did not ask for a size: the largest 4:3
// window, at most `max` wide and high, whose frame (the window plus the decorations the
// window manager draws around it) fits the display's usable area (the screen less its
// panels), centred there.
struct WindowFit {
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Rect&) const = default;
    };
    struct Borders {
        int top = 0, left = 0, bottom = 0, right = 0;
    };

    // The window's own area (inside the decorations), in the display's coordinates.
    // Never smaller than `min` wide, even on a display too small for it.
    static Rect place(Rect usable, Borders borders, int maxWidth = 1024, int maxHeight = 768,
                      int minWidth = 320);
};

}  // namespace desktop
