#include "platform/desktop/TurnedCopy.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace desktop {

namespace {

constexpr int kOne = 1 << 16;  // 1.0 in 16.16 fixed point
// Degrees from a quarter turn below which turns are left to SDL (see handles()).
constexpr double kNearQuarter = 0.05;

struct Turn {
    double sin, cos;
    int isin, icos;  // 16.16, truncated as SDL's are
};

Turn turnOf(double degrees) {
    double rad = degrees * std::numbers::pi / 180;
    Turn t{std::sin(rad), std::cos(rad), 0, 0};
    t.isin = int(t.sin * kOne);
    t.icos = int(t.cos * kOne);
    return t;
}

// The steps i (0 <= i < count) for which lo <= start + i * step < hi.
void narrow(std::int64_t start, std::int64_t step, std::int64_t lo, std::int64_t hi, int& first,
            int& last) {
    auto floorDiv = [](std::int64_t a, std::int64_t b) {
        std::int64_t q = a / b;
        return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
    };
    auto ceilDiv = [&](std::int64_t a, std::int64_t b) { return -floorDiv(-a, b); };
    if (step == 0) {
        if (start < lo || start >= hi) last = first - 1;
        return;
    }
    std::int64_t a, b;  // a <= i <= b
    if (step > 0) {
        a = ceilDiv(lo - start, step);
        b = floorDiv(hi - 1 - start, step);
    } else {
        a = ceilDiv(hi - 1 - start, step);
        b = floorDiv(lo - start, step);
    }
    first = int(std::max<std::int64_t>(first, a));
    last = int(std::min<std::int64_t>(last, b));
}

#if defined(__SSE2__)

// a + floor((b - a) * f / 65536) in each 16-bit lane (channels 0..255). The signed multiply
// reads f >= 32768 as f - 65536, which takes (b - a) off the result; it is added back.
inline __m128i weigh(__m128i a, __m128i b, std::uint32_t f) {
    __m128i d = _mm_sub_epi16(b, a);
    __m128i w = _mm_set1_epi16(static_cast<short>(f));
    __m128i high = _mm_srai_epi16(w, 15);  // all ones where f >= 32768
    return _mm_add_epi16(a, _mm_add_epi16(_mm_mulhi_epi16(d, w), _mm_and_si128(d, high)));
}

// The four neighbours as 16-bit channels, left pair and right pair in one register each:
// both rows are weighed across in one go, then down.
inline std::uint32_t sample(const std::uint32_t* p, int pitch, std::uint32_t fx, std::uint32_t fy) {
    const __m128i zero = _mm_setzero_si128();
    __m128i top = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
    __m128i bottom = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + pitch));
    __m128i both = _mm_unpacklo_epi32(top, bottom);  // c00 c10 c01 c11
    __m128i left = _mm_unpacklo_epi8(both, zero), right = _mm_unpackhi_epi8(both, zero);
    __m128i across = weigh(left, right, fx);  // the upper row's, then the lower's
    return std::uint32_t(_mm_cvtsi128_si32(
        _mm_packus_epi16(weigh(across, _mm_unpackhi_epi64(across, across), fy), zero)));
}

#else

// Two channels of a pixel apart in a 64-bit word (bits 0 and 32), so that one multiply
// weighs both; sums stay below 2^24 and never reach the next channel.
constexpr std::uint64_t kLanes = 0x000000FF000000FFull;
inline std::uint64_t evens(std::uint32_t c) {
    return (c & 0xFFu) | (std::uint64_t(c & 0xFF0000u) << 16);
}
inline std::uint64_t odds(std::uint32_t c) {
    return ((c >> 8) & 0xFFu) | (std::uint64_t((c >> 24) & 0xFFu) << 32);
}
// a + floor((b - a) * f / 65536) per channel, written without negative terms.
inline std::uint64_t mix(std::uint64_t a, std::uint64_t b, std::uint32_t f) {
    return ((a * (kOne - f) + b * f) >> 16) & kLanes;
}

inline std::uint32_t sample(const std::uint32_t* p, int pitch, std::uint32_t fx, std::uint32_t fy) {
    std::uint32_t c00 = p[0], c01 = p[1], c10 = p[pitch], c11 = p[pitch + 1];
    std::uint64_t e = mix(mix(evens(c00), evens(c01), fx), mix(evens(c10), evens(c11), fx), fy);
    std::uint64_t o = mix(mix(odds(c00), odds(c01), fx), mix(odds(c10), odds(c11), fx), fy);
    return std::uint32_t(e & 0xFF) | std::uint32_t(e >> 32) << 16 | std::uint32_t(o & 0xFF) << 8 |
           std::uint32_t(o >> 32) << 24;
}

#endif

}  // namespace

bool TurnedCopy::handles(double degrees) {
    if (!std::isfinite(degrees)) return false;
    double off = std::fabs(std::remainder(degrees, 90.0));  // from the nearest quarter turn
    return off >= kNearQuarter;
}

TurnedCopy::Box TurnedCopy::boxOf(int width, int height, double degrees) {
    Turn t = turnOf(degrees);
    double hw = width / 2.0, hh = height / 2.0;
    // Half the box: the farthest a corner reaches from the centre, rounded up.
    double ex = std::max(std::fabs(t.cos * hw - t.sin * hh), std::fabs(t.cos * hw + t.sin * hh));
    double ey = std::max(std::fabs(t.sin * hw - t.cos * hh), std::fabs(t.sin * hw + t.cos * hh));
    Box b;
    b.width = 2 * std::max(1, int(std::ceil(ex)));
    b.height = 2 * std::max(1, int(std::ceil(ey)));
    b.x = int(std::floor(hw - b.width / 2.0));
    b.y = int(std::floor(hh - b.height / 2.0));
    return b;
}

void TurnedCopy::turn(const Pixels& source, double degrees, std::uint32_t* out, int outPitch,
                      Span* spans) {
    Box box = boxOf(source.width, source.height, degrees);
    Turn t = turnOf(degrees);
    double hw = source.width / 2.0, hh = source.height / 2.0;
    int cx = int(hw * kOne), cy = int(hh * kOne);
    // Samples need their right and lower neighbours: positions in [0, size - 1).
    std::int64_t endX = std::int64_t(source.width - 1) * kOne;
    std::int64_t endY = std::int64_t(source.height - 1) * kOne;
    double rx = box.x + 0.5 - hw;  // the first column's centre, from the picture's centre
    for (int j = 0; j < box.height; ++j) {
        std::uint32_t* row = out + std::ptrdiff_t(j) * outPitch;
        double ry = box.y + j + 0.5 - hh;
        int sx = int(t.icos * rx + t.isin * ry + cx - kOne / 2);
        int sy = int(-t.isin * rx + t.icos * ry + cy - kOne / 2);
        int first = 0, last = box.width - 1;
        narrow(sx, t.icos, 0, endX, first, last);
        narrow(sy, -t.isin, 0, endY, first, last);
        if (spans) spans[j] = last < first ? Span{} : Span{first, last};
        if (last < first) {
            std::memset(row, 0, std::size_t(box.width) * sizeof *row);
            continue;
        }
        std::memset(row, 0, std::size_t(first) * sizeof *row);
        std::memset(row + last + 1, 0, std::size_t(box.width - 1 - last) * sizeof *row);
        sx += first * t.icos;
        sy -= first * t.isin;
        for (int i = first; i <= last; ++i, sx += t.icos, sy -= t.isin) {
            const std::uint32_t* p =
                source.data + std::ptrdiff_t(sy >> 16) * source.pitch + (sx >> 16);
            row[i] =
                sample(p, source.pitch, std::uint32_t(sx & 0xFFFF), std::uint32_t(sy & 0xFFFF));
        }
    }
}

int TurnedCopy::bands(const Span* spans, int height, int bandRows, Box* parts) {
    int count = 0;
    for (int band = 0; band < height; band += bandRows) {
        int first = 0, last = -1, top = -1, bottom = -1;
        for (int j = band; j < std::min(height, band + bandRows); ++j) {
            const Span& s = spans[j];
            if (s.last < s.first) continue;
            if (top < 0) first = s.first, last = s.last, top = j;
            first = std::min(first, s.first), last = std::max(last, s.last);
            bottom = j;
        }
        if (top >= 0) parts[count++] = {first, top, last - first + 1, bottom - top + 1};
    }
    return count;
}

}  // namespace desktop
