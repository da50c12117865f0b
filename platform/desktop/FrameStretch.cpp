#include "platform/desktop/FrameStretch.h"

#include <SDL_assert.h>

#include <algorithm>
#include <cmath>

namespace desktop {

namespace {

// Mixes two pixels, `weight` 256ths of the second; two bytes of each at a time, each in a
// 16-bit lane of its own (255 * 256 + 128 stays below 65536).
inline std::uint32_t mix(std::uint32_t p, std::uint32_t q, std::uint32_t weight) {
    std::uint32_t keep = 256 - weight;
    std::uint32_t even = ((p & 0xFF00FFu) * keep + (q & 0xFF00FFu) * weight + 0x800080u) >> 8;
    std::uint32_t odd =
        (((p >> 8) & 0xFF00FFu) * keep + ((q >> 8) & 0xFF00FFu) * weight + 0x800080u) >> 8;
    return (even & 0xFF00FFu) | ((odd & 0xFF00FFu) << 8);
}

}  // namespace

FrameStretch::FrameStretch(int fromWidth, int fromHeight, int toWidth, int toHeight)
    : fromWidth_(fromWidth), fromHeight_(fromHeight) {
    SDL_assert(fromWidth > 0 && fromHeight > 0 && toWidth > 0 && toHeight > 0 &&
               "a stretch between sizes of at least a pixel");
    columns_ = taps(fromWidth, toWidth);
    rows_ = taps(fromHeight, toHeight);
}

std::vector<FrameStretch::Tap> FrameStretch::taps(int from, int to) {
    std::vector<Tap> out(static_cast<std::size_t>(to));
    double step = double(from) / double(to);
    for (int i = 0; i < to; ++i) {
        // The window pixel's centre on the frame, in frame pixels from the first one's centre.
        double at = std::clamp((i + 0.5) * step - 0.5, 0.0, double(from - 1));
        int first = int(std::floor(at));
        auto weight = std::uint32_t(std::lround((at - first) * 256));
        if (weight == 256) ++first, weight = 0;
        Tap& t = out[std::size_t(i)];
        t.first = first;
        t.second = std::min(first + 1, from - 1);
        t.weight = t.second == first ? 0 : weight;
    }
    return out;
}

void FrameStretch::touching(const std::vector<Tap>& taps, int begin, int end, int& first,
                            int& last) {
    auto touches = [&](const Tap& t) {
        return (t.first >= begin && t.first < end) ||
               (t.weight > 0 && t.second >= begin && t.second < end);
    };
    // Both taps only grow along the window, so those that touch lie together.
    auto from = std::find_if(taps.begin(), taps.end(), touches);
    auto to = std::find_if(taps.rbegin(), taps.rend(), touches);
    first = int(from - taps.begin());
    last = int(taps.rend() - to) - 1;
}

FrameStretch::Rect FrameStretch::reach(const Rect& frame) const {
    if (frame.w <= 0 || frame.h <= 0) return {};
    int x0, x1, y0, y1;
    touching(columns_, frame.x, frame.x + frame.w, x0, x1);
    touching(rows_, frame.y, frame.y + frame.h, y0, y1);
    if (x0 > x1 || y0 > y1) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

FrameStretch::Rect FrameStretch::sources(const Rect& window) const {
    if (window.w <= 0 || window.h <= 0) return {};
    const Tap &left = columns_[std::size_t(window.x)],
              &right = columns_[std::size_t(window.x + window.w - 1)];
    const Tap &top = rows_[std::size_t(window.y)],
              &bottom = rows_[std::size_t(window.y + window.h - 1)];
    return {left.first, top.first, right.second - left.first + 1, bottom.second - top.first + 1};
}

void FrameStretch::stretch(const Pixels& frame, const Rect& window, std::uint32_t* out,
                           int outPitch) const {
    SDL_assert(window.x >= 0 && window.y >= 0 && window.x + window.w <= toWidth() &&
               window.y + window.h <= toHeight() && "a rectangle inside the window");
    Rect need = sources(window);
    SDL_assert(need.x >= frame.area.x && need.y >= frame.area.y &&
               need.x + need.w <= frame.area.x + frame.area.w &&
               need.y + need.h <= frame.area.y + frame.area.h &&
               "the frame pixels it is mixed from");
    (void)need;
    for (int y = 0; y < window.h; ++y) {
        const Tap& row = rows_[std::size_t(window.y + y)];
        const std::uint32_t* upper =
            frame.data + std::ptrdiff_t(row.first - frame.area.y) * frame.pitch;
        const std::uint32_t* lower =
            frame.data + std::ptrdiff_t(row.second - frame.area.y) * frame.pitch;
        std::uint32_t* to = out + std::ptrdiff_t(y) * outPitch;
        const Tap* column = columns_.data() + window.x;
        for (int x = 0; x < window.w; ++x) {
            int first = column[x].first - frame.area.x, second = column[x].second - frame.area.x;
            std::uint32_t a = mix(upper[first], upper[second], column[x].weight);
            std::uint32_t b = mix(lower[first], lower[second], column[x].weight);
            to[x] = mix(a, b, row.weight);
        }
    }
}

}  // namespace desktop
