/*
 * Reads an SDL window's contents back from the X server rather than from the renderer, then
 * repacks each pixel through the image's own channel masks, so the result doesn't depend on the
 * server's channel order.
 */
#if PRIMER_HAVE_DESKTOP

// Xlib's macros (None, Bool, ...) stay in this file.
#include "tests/platform/desktop/ScreenPixels.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace desktoptest {

namespace {

// A mask's lowest set bit, to move its channel down to bits 0-7.
int shiftOf(unsigned long mask) {
    // A mask of 0xFF0000 gives 16; a zero mask gives 0, as the test for zero keeps the loop from
    // running forever.
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) mask >>= 1, ++shift;
    return shift;
}

}  // namespace

bool screenPixels(SDL_Window* window, int& width, int& height, std::vector<std::uint32_t>& out,
                  std::string& why) {
    SDL_SysWMinfo info;
    // SDL reads this version to know the struct's layout, so it must be set before the query.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info)) return why = SDL_GetError(), false;
    if (info.subsystem != SDL_SYSWM_X11) return why = "not an X11 window", false;
    SDL_GetWindowSizeInPixels(window, &width, &height);
    Display* display = info.info.x11.display;
    // Waits until the server has handled the requests already sent, so the image includes them.
    XSync(display, False);
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, unsigned(width),
                              unsigned(height), AllPlanes, ZPixmap);
    if (!image) return why = "XGetImage failed", false;
    out.resize(std::size_t(width) * std::size_t(height));
    int r = shiftOf(image->red_mask), g = shiftOf(image->green_mask), b = shiftOf(image->blue_mask);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            unsigned long v = XGetPixel(image, x, y);
            out[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                std::uint32_t(((v & image->red_mask) >> r) << 16 |
                              ((v & image->green_mask) >> g) << 8 | ((v & image->blue_mask) >> b));
        }
    XDestroyImage(image);
    return true;
}

}  // namespace desktoptest

#endif  // PRIMER_HAVE_DESKTOP
