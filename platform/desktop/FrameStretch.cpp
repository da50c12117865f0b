#include "platform/desktop/FrameStretch.h"

#include <SDL_assert.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define PRIMER_STRETCH_AVX2 1
#include <immintrin.h>
#endif

namespace desktop {

namespace {

// Mixes two pixels, `weight` 256ths of the second (0 to 256); two bytes of each at a time, each in
// a 16-bit lane of its own (255 * 256 + 128 stays below 65536).
inline std::uint32_t mix(std::uint32_t p, std::uint32_t q, std::uint32_t weight) {
    std::uint32_t keep = 256 - weight;
    std::uint32_t even = ((p & 0xFF00FFu) * keep + (q & 0xFF00FFu) * weight + 0x800080u) >> 8;
    std::uint32_t odd =
        (((p >> 8) & 0xFF00FFu) * keep + ((q >> 8) & 0xFF00FFu) * weight + 0x800080u) >> 8;
    return (even & 0xFF00FFu) | ((odd & 0xFF00FFu) << 8);
}

#if defined(__SSE2__)
// mix() on two pixels at once, each byte in a 16-bit lane, with the weights lane by lane.
inline __m128i lanes(__m128i p, __m128i q, __m128i keep, __m128i weight, __m128i half) {
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(p, keep), _mm_mullo_epi16(q, weight));
    return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
}
#endif

// Mixes row `b` into row `a`, `weight` 256ths of it, as mix() does pixel by pixel (from
// pixel `x` on).
void downFrom(int x, const std::uint32_t* a, const std::uint32_t* b, std::uint32_t weight,
              std::uint32_t* out, int width) {
    for (; x < width; ++x) out[x] = mix(a[x], b[x], weight);
}
void downPlain(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t weight,
               std::uint32_t* out, int width) {
    downFrom(0, a, b, weight, out, width);
}

// One frame row (`base` is its pixel 0) mixed across into `width` window columns, as mix()
// does pixel by pixel (from window pixel `x` on). The wider ones take each column's weights
// from `weights`, eight a column.
void acrossFrom(int x, const std::uint32_t* base, const FrameStretch::Tap* column,
                std::uint32_t* out, int width) {
    for (; x < width; ++x)
        out[x] = mix(base[column[x].first], base[column[x].second], column[x].weight);
}
void acrossPlain(const std::uint32_t* base, const FrameStretch::Tap* column,
                 const std::uint16_t* /*weights*/, std::uint32_t* out, int width) {
    acrossFrom(0, base, column, out, width);
}

#if defined(__SSE2__)
void downSse2(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t weight,
              std::uint32_t* out, int width) {
    int x = 0;
    // The same sums, each byte in a 16-bit lane: four pixels at a time.
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    const __m128i wb = _mm_set1_epi16(short(weight)), wa = _mm_set1_epi16(short(256 - weight));
    for (; x + 4 <= width; x += 4) {
        __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + x));
        __m128i q = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + x));
        __m128i low = lanes(_mm_unpacklo_epi8(p, zero), _mm_unpacklo_epi8(q, zero), wa, wb, half);
        __m128i high = lanes(_mm_unpackhi_epi8(p, zero), _mm_unpackhi_epi8(q, zero), wa, wb, half);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(low, high));
    }
    downFrom(x, a, b, weight, out, width);
}

// The frame has two columns at least, so each window pixel's two neighbours lie side by side:
// one 64-bit load, both pixels' bytes in 16-bit lanes, weighed at once and the halves added.
void acrossSse2(const std::uint32_t* base, const FrameStretch::Tap* column,
                const std::uint16_t* weights, std::uint32_t* out, int width) {
    const __m128i zero = _mm_setzero_si128(), half = _mm_set1_epi16(128);
    auto weighed = [&](int at) {
        __m128i pair = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + column[at].first));
        __m128i w = _mm_loadu_si128(reinterpret_cast<const __m128i*>(weights + 8 * at));
        return _mm_mullo_epi16(_mm_unpacklo_epi8(pair, zero), w);
    };
    int x = 0;
    for (; x + 4 <= width; x += 4) {
        __m128i a = weighed(x), b = weighed(x + 1), c = weighed(x + 2), d = weighed(x + 3);
        __m128i ab = _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b));
        __m128i cd = _mm_add_epi16(_mm_unpacklo_epi64(c, d), _mm_unpackhi_epi64(c, d));
        ab = _mm_srli_epi16(_mm_add_epi16(ab, half), 8);
        cd = _mm_srli_epi16(_mm_add_epi16(cd, half), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_packus_epi16(ab, cd));
    }
    acrossFrom(x, base, column, out, width);
}
#endif

#if defined(PRIMER_STRETCH_AVX2)
// downSse2 and acrossSse2 eight pixels at a time, for processors that have AVX2; the same
// sums, so the same pixels. Each clears the registers' upper halves before it returns
// (vzeroupper, which the compiler leaves out here): the SSE code that follows, SDL's own,
// would otherwise run markedly slower.
#define PRIMER_AVX2 __attribute__((target("avx2")))

// mix() on 16 bytes at once, each in a 16-bit lane, with the weights lane by lane.
PRIMER_AVX2 inline __m256i lanes8(__m256i p, __m256i q, __m256i keep, __m256i weight) {
    __m256i sum = _mm256_add_epi16(_mm256_mullo_epi16(p, keep), _mm256_mullo_epi16(q, weight));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

PRIMER_AVX2 void downAvx2(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t weight,
                          std::uint32_t* out, int width) {
    const __m256i zero = _mm256_setzero_si256();
    const __m256i wb = _mm256_set1_epi16(short(weight)),
                  wa = _mm256_set1_epi16(short(256 - weight));
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        __m256i p = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + x));
        __m256i q = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(b + x));
        // Unpacked and packed again within each 128-bit half: the pixels keep their order.
        __m256i low = lanes8(_mm256_unpacklo_epi8(p, zero), _mm256_unpacklo_epi8(q, zero), wa, wb);
        __m256i high = lanes8(_mm256_unpackhi_epi8(p, zero), _mm256_unpackhi_epi8(q, zero), wa, wb);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x), _mm256_packus_epi16(low, high));
    }
    _mm256_zeroupper();
    downFrom(x, a, b, weight, out, width);
}

// Window pixels `at` and at + 1: their pairs' bytes in 16-bit lanes (a pixel in each 128-bit
// half), weighed by their columns' weights, which lie side by side.
PRIMER_AVX2 inline __m256i weighedTwo(const std::uint32_t* base, const FrameStretch::Tap* column,
                                      const std::uint16_t* weights, int at) {
    __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + column[at].first));
    __m128i second = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(base + column[at + 1].first));
    __m256i pairs = _mm256_cvtepu8_epi16(_mm_unpacklo_epi64(first, second));
    __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(weights + 8 * at));
    return _mm256_mullo_epi16(pairs, w);
}

// Two weighedTwo()s, of pixels at, at + 1 and at + 2, at + 3, mixed: at and at + 2 in the low
// half, at + 1 and at + 3 in the high one.
PRIMER_AVX2 inline __m256i mixedFour(__m256i a, __m256i b) {
    __m256i sum = _mm256_add_epi16(_mm256_unpacklo_epi64(a, b), _mm256_unpackhi_epi64(a, b));
    return _mm256_srli_epi16(_mm256_add_epi16(sum, _mm256_set1_epi16(128)), 8);
}

PRIMER_AVX2 void acrossAvx2(const std::uint32_t* base, const FrameStretch::Tap* column,
                            const std::uint16_t* weights, std::uint32_t* out, int width) {
    // After the pack the halves hold pixels 0 2 4 6 and 1 3 5 7.
    const __m256i order = _mm256_setr_epi32(0, 4, 1, 5, 2, 6, 3, 7);
    int x = 0;
    for (; x + 8 <= width; x += 8) {
        __m256i ab = mixedFour(weighedTwo(base, column, weights, x),
                               weighedTwo(base, column, weights, x + 2));
        __m256i cd = mixedFour(weighedTwo(base, column, weights, x + 4),
                               weighedTwo(base, column, weights, x + 6));
        __m256i packed = _mm256_packus_epi16(ab, cd);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + x),
                            _mm256_permutevar8x32_epi32(packed, order));
    }
    _mm256_zeroupper();
    acrossFrom(x, base, column, out, width);
}
#undef PRIMER_AVX2
#endif

// The mixing functions for so many lanes (of those has() says there are).
struct Kernels {
    void (*across)(const std::uint32_t* base, const FrameStretch::Tap* column,
                   const std::uint16_t* weights, std::uint32_t* out, int width);
    void (*down)(const std::uint32_t* a, const std::uint32_t* b, std::uint32_t weight,
                 std::uint32_t* out, int width);
};
Kernels kernelsFor(FrameStretch::Lanes lanes) {
    switch (lanes) {
#if defined(PRIMER_STRETCH_AVX2)
        case FrameStretch::Lanes::eight:
            return {acrossAvx2, downAvx2};
#endif
#if defined(__SSE2__)
        case FrameStretch::Lanes::four:
            return {acrossSse2, downSse2};
#endif
        default:
            return {acrossPlain, downPlain};
    }
}

}  // namespace

bool FrameStretch::has(Lanes lanes) {
    switch (lanes) {
        case Lanes::one:
            return true;
        case Lanes::four:
#if defined(__SSE2__)
            return true;
#else
            return false;
#endif
        case Lanes::eight:
#if defined(PRIMER_STRETCH_AVX2)
            return __builtin_cpu_supports("avx2");
#else
            return false;
#endif
    }
    return false;
}

FrameStretch::Lanes FrameStretch::widest() {
    return has(Lanes::eight) ? Lanes::eight : has(Lanes::four) ? Lanes::four : Lanes::one;
}

FrameStretch::FrameStretch(int fromWidth, int fromHeight, int toWidth, int toHeight, Lanes lanes)
    : fromWidth_(fromWidth), fromHeight_(fromHeight) {
    SDL_assert(fromWidth > 0 && fromHeight > 0 && toWidth > 0 && toHeight > 0 &&
               "a stretch between sizes of at least a pixel");
    lanes_ = has(lanes) ? lanes : Lanes::one;
    columns_ = taps(fromWidth, toWidth);
    rows_ = taps(fromHeight, toHeight);
    weights_.reserve(columns_.size() * 8);
    for (const Tap& t : columns_) {
        weights_.insert(weights_.end(), 4, std::uint16_t(256 - t.weight));
        weights_.insert(weights_.end(), 4, std::uint16_t(t.weight));
    }
}

std::vector<FrameStretch::Tap> FrameStretch::taps(int from, int to) {
    std::vector<Tap> out(static_cast<std::size_t>(to));
    double step = double(from) / double(to);
    for (int i = 0; i < to; ++i) {
        // The window pixel's centre on the frame, in frame pixels from the first one's centre.
        double at = std::clamp((i + 0.5) * step - 0.5, 0.0, double(from - 1));
        int first = int(std::floor(at));
        auto weight = std::uint32_t(std::lround((at - first) * 256));
        // Always two neighbours, the last pixel as the second of the last two.
        if (first == from - 1 && from > 1) --first, weight = 256;
        Tap& t = out[std::size_t(i)];
        t.first = first;
        t.second = std::min(first + 1, from - 1);
        t.weight = t.second == first ? 0 : weight;
    }
    return out;
}

void FrameStretch::touching(const std::vector<Tap>& taps, int begin, int end, int& first,
                            int& last) {
    // A tap mixes its lowest and highest frame index (side by side, or the same) with some
    // weight; both only grow along the window, so the taps that touch lie together, found by
    // halving.
    auto lowest = [](const Tap& t) { return t.weight < 256 ? t.first : t.second; };
    auto highest = [](const Tap& t) { return t.weight > 0 ? t.second : t.first; };
    auto from = std::partition_point(taps.begin(), taps.end(),
                                     [&](const Tap& t) { return highest(t) < begin; });
    auto to = std::partition_point(taps.begin(), taps.end(),
                                   [&](const Tap& t) { return lowest(t) < end; });
    first = int(from - taps.begin());
    last = int(to - taps.begin()) - 1;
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
    // Each frame row the window rows need is mixed across once, into one of two rows kept
    // (the rows a window row mixes down are those of the row before, or the next ones).
    const int width = window.w;
    std::vector<std::uint32_t> kept(std::size_t(width) * 2);
    std::uint32_t* acrossRows[2] = {kept.data(), kept.data() + width};
    int held[2] = {-1, -1};  // the frame row each holds
    const Tap* column = columns_.data() + window.x;
    Kernels kernels = kernelsFor(lanes_);
    // The lanes load pairs side by side, which a frame one pixel wide has not.
    if (fromWidth_ == 1) kernels.across = acrossPlain;
    auto acrossRow = [&](int row, int avoid) -> const std::uint32_t* {
        for (int i = 0; i < 2; ++i)
            if (held[i] == row) return acrossRows[i];
        int i = held[0] == avoid ? 1 : 0;
        const std::uint32_t* from = frame.data + std::ptrdiff_t(row - frame.area.y) * frame.pitch;
        const std::uint32_t* base = from - frame.area.x;
        const std::uint16_t* weights = weights_.data() + std::size_t(window.x) * 8;
        kernels.across(base, column, weights, acrossRows[i], width);
        held[i] = row;
        return acrossRows[i];
    };
    for (int y = 0; y < window.h; ++y) {
        const Tap& row = rows_[std::size_t(window.y + y)];
        std::uint32_t* to = out + std::ptrdiff_t(y) * outPitch;
        if (row.weight == 256) {  // mix() keeps the second as it is
            const std::uint32_t* lower = acrossRow(row.second, -1);
            std::memcpy(to, lower, std::size_t(width) * sizeof(std::uint32_t));
            continue;
        }
        const std::uint32_t* upper = acrossRow(row.first, -1);
        if (row.weight == 0) {  // and the first
            std::memcpy(to, upper, std::size_t(width) * sizeof(std::uint32_t));
            continue;
        }
        const std::uint32_t* lower = acrossRow(row.second, row.first);
        kernels.down(upper, lower, row.weight, to, width);
    }
}

}  // namespace desktop
