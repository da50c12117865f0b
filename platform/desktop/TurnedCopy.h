#pragma once

#include <cstdint>

namespace desktop {

// A picture turned about its centre as SDL's software renderer turns a copy with smooth
// scaling, without the surfaces that renderer builds for every turned copy: the same box,
// the same sample positions (16.16 fixed point, dest pixel centres mapped to source
// pixel centres) and the same bilinear rounding, so the turned pixels come out as SDL's,
// or at most two levels off where a sample's start rounds the other way (compared with
// SDL's own in tests/platform/desktop/TurnedCopyTest.cpp). As there, a
// turned pixel whose four neighbours are not all inside the picture is left transparent.
// Every channel is treated alike, so any 32-bit pixel layout goes through unchanged.
// Plain functions over pixel buffers: no SDL, no state.
class TurnedCopy {
  public:
    struct Pixels {
        const std::uint32_t* data = nullptr;
        int width = 0, height = 0;
        int pitch = 0;  // pixels from one row to the next
    };
    // Where the turned picture lies, relative to the unturned picture's top-left corner
    // (placed on a whole pixel), and its size.
    struct Box {
        int x = 0, y = 0, width = 0, height = 0;
    };

    // The pixels of one row of the box that may be seen (inside the turned picture); the
    // rest of the row is transparent.
    struct Span {
        int first = 0, last = -1;  // last < first: none
    };

    // Whether turn() draws this angle as SDL does, within a level or two: a row's sample
    // positions here and in SDL may differ by 1/65536 of a pixel (SDL's rounding of a
    // row's start is not all ours). Near a quarter turn (within 0.05 degrees) a whole
    // row of samples lies that close to the picture's border, so that its edge pixels
    // may be kept by one and dropped by the other; and a quarter turn SDL makes by moving
    // pixels. Those are left to SDL.
    static bool handles(double degrees);
    // The box of a width x height picture turned `degrees` clockwise.
    static Box boxOf(int width, int height, double degrees);
    // Writes the picture turned `degrees` clockwise into `out`: boxOf(...).width x height
    // pixels, `outPitch` pixels a row, every pixel written; and, if asked, each row's span
    // into `spans` (one a row).
    static void turn(const Pixels& source, double degrees, std::uint32_t* out, int outPitch,
                     Span* spans = nullptr);
    // The parts of a box worth copying: bands of `bandRows` rows, each as wide as its rows'
    // spans, none for a band without any. Writes at most (height + bandRows - 1) / bandRows
    // parts (x, y in the box) into `parts`; returns how many.
    static int bands(const Span* spans, int height, int bandRows, Box* parts);
};

}  // namespace desktop
