#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>

namespace testsupport {

// The pieces of a PNG file that tests put together by hand.

inline std::string be32(std::uint32_t v) {
    std::string b(4, '\0');
    for (int i = 0; i < 4; ++i) b[std::size_t(i)] = char(v >> (24 - 8 * i));
    return b;
}

// One chunk: its length, type, data and checksum.
inline std::string pngChunk(const std::string& type, const std::string& data) {
    std::string body = type + data;
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
    return be32(std::uint32_t(data.size())) + body + be32(std::uint32_t(crc));
}

// A zlib stream of `raw`, packed as tightly as zlib packs.
inline std::string deflated(const std::string& raw) {
    std::string packed(compressBound(uLong(raw.size())), '\0');
    uLongf n = uLongf(packed.size());
    compress2(reinterpret_cast<Bytef*>(packed.data()), &n,
              reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 9);
    packed.resize(n);
    return packed;
}

// Unfiltered rows of `row` bytes each (`bpp` bytes a pixel, 1 under a byte), filtered as
// `filterOf(y)` says for row y, each behind its filter byte.
inline std::string filteredRows(const std::string& pixels, std::size_t row, std::size_t bpp,
                                const std::function<int(std::size_t)>& filterOf) {
    std::string raw, above(row, '\0');
    for (std::size_t y = 0; y * row < pixels.size(); ++y) {
        std::string line = pixels.substr(y * row, row), out = line;
        int filter = filterOf(y);
        for (std::size_t i = 0; i < row; ++i) {
            int a = i >= bpp ? std::uint8_t(line[i - bpp]) : 0, b = std::uint8_t(above[i]);
            int c = i >= bpp ? std::uint8_t(above[i - bpp]) : 0;
            int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
            int predicted[] = {0, a, b, (a + b) / 2, pa <= pb && pa <= pc ? a : pb <= pc ? b : c};
            out[i] = char(std::uint8_t(line[i]) - predicted[filter]);
        }
        raw += char(filter) + out;
        above = line;
    }
    return raw;
}

// Calls `check(bytes, what)` with every way of cutting `good` short and with every single
// byte after the signature changed by each of three flips.
inline void everyCutAndChangedByte(
    const std::string& good,
    const std::function<void(const std::string&, const std::string&)>& check) {
    for (std::size_t n = 0; n < good.size(); ++n)
        check(good.substr(0, n), "cut at " + std::to_string(n));
    for (std::size_t at = 8; at < good.size(); ++at)
        for (int flip : {0x01, 0x80, 0xFF}) {
            std::string bad = good;
            bad[at] = char(bad[at] ^ flip);
            check(bad, "byte " + std::to_string(at) + " ^ " + std::to_string(flip));
        }
}

}  // namespace testsupport
