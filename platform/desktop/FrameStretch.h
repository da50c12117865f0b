#pragma once

#include <cstdint>
#include <vector>

namespace desktop {

// Stretches the compositor's frame to a window of another size, smoothly (bilinear): each
// window pixel's centre is mapped onto the frame and mixed from the two by two frame pixels
// around it (weights in 1/256, clamped at the frame's edges). A window pixel is a function of
// its own place and the frame alone, so a rectangle stretched again by itself has exactly the
// pixels it has in the whole frame stretched; that is what lets a window show a frame drawn
// again in regions by stretching only those. Every byte of a 32-bit pixel is mixed alike, so
// any pixel layout goes through unchanged. Plain functions over pixel buffers: no SDL.
class FrameStretch {
  public:
    struct Rect {
        int x = 0, y = 0, w = 0, h = 0;
        bool operator==(const Rect&) const = default;
    };
    struct Pixels {
        const std::uint32_t* data = nullptr;
        int pitch = 0;  // pixels from one row to the next
        Rect area;      // which frame pixels `data` holds (data points at the area's top left)
    };

    // How many pixels are mixed at once: one by one, four (SSE2, where the build has it) or
    // eight (AVX2, where the processor has it too); all give the same pixels.
    enum class Lanes { one, four, eight };
    // Whether this build on this processor mixes that many at once.
    static bool has(Lanes lanes);
    // The most this build on this processor mixes at once.
    static Lanes widest();

    // From a frame of `fromWidth` x `fromHeight` pixels to `toWidth` x `toHeight`; every
    // size at least 1; lanes that has() not, one by one.
    FrameStretch(int fromWidth, int fromHeight, int toWidth, int toHeight, Lanes lanes = widest());

    int fromWidth() const { return fromWidth_; }
    int fromHeight() const { return fromHeight_; }
    int toWidth() const { return int(columns_.size()); }
    int toHeight() const { return int(rows_.size()); }

    // The window pixels that any frame pixel inside `frame` goes into (empty: w or h 0).
    Rect reach(const Rect& frame) const;
    // The frame pixels that the window pixels inside `window` are mixed from.
    Rect sources(const Rect& window) const;
    // Writes the window pixels inside `window` to `out` (its top left; `outPitch` pixels a
    // row) from `frame`, whose area holds sources(window).
    void stretch(const Pixels& frame, const Rect& window, std::uint32_t* out, int outPitch) const;

    // One window column's (or row's) two frame columns, side by side where the frame has two,
    // and the second one's weight (0..256).
    struct Tap {
        int first = 0, second = 0;
        std::uint32_t weight = 0;
    };

  private:
    static std::vector<Tap> taps(int from, int to);
    // The first and last window index whose taps touch [begin, end) of the frame; first >
    // last where none does.
    static void touching(const std::vector<Tap>& taps, int begin, int end, int& first, int& last);

    int fromWidth_, fromHeight_;
    Lanes lanes_ = Lanes::one;
    std::vector<Tap> columns_, rows_;
    // Each column's weights, of the first and of the second, four times each (a pixel's bytes).
    std::vector<std::uint16_t> weights_;
};

}  // namespace desktop
