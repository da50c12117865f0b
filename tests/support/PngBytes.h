#pragma once

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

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

// A zlib stream of `raw` that stops short of its end: every byte of `raw` is there, but
// not the last block's end nor the Adler-32 after it.
inline std::string deflatedWithoutEnd(const std::string& raw) {
    z_stream z{};
    deflateInit(&z, 9);
    std::string packed(deflateBound(&z, uLong(raw.size())) + 16, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(raw.data()));
    z.avail_in = uInt(raw.size());
    z.next_out = reinterpret_cast<Bytef*>(packed.data());
    z.avail_out = uInt(packed.size());
    deflate(&z, Z_SYNC_FLUSH);
    packed.resize(packed.size() - z.avail_out);
    deflateEnd(&z);
    return packed;
}

// Small PNG files, every chunk checksum right, damaged as the desktop's image library
// (SDL_image) refuses them: image data without its Adler-32 or without the end of its
// stream, and a palette picture with two palettes.
struct DamagedPng {
    const char* what;
    std::string bytes;
};
inline std::vector<DamagedPng> damagedPngs() {
    auto file = [](int colour, const std::string& data, int palettes) {
        std::string header = be32(8) + be32(4) + char(8) + char(colour) + std::string(3, '\0');
        std::string out = "\x89PNG\r\n\x1a\n" + pngChunk("IHDR", header);
        for (int i = 0; i < palettes; ++i)
            out += pngChunk("PLTE", std::string("\0\0\0\x40\x80\xC0", 6));
        return out + pngChunk("IDAT", data) + pngChunk("IEND", "");
    };
    auto rows = [](std::size_t bpp, char mask) {
        std::string raw;
        for (int y = 0; y < 4; ++y) {
            raw += '\0';
            for (std::size_t x = 0; x < 8 * bpp; ++x)
                raw += char((x * 7 + std::size_t(y)) & std::size_t(mask));
        }
        return raw;
    };
    auto noAdler = [](const std::string& raw) {
        std::string packed = deflated(raw);
        return packed.substr(0, packed.size() - 4);
    };
    const std::string grey = rows(1, '\xFF'), palette = rows(1, 1), rgb = rows(3, '\xFF');
    return {
        {"grey, its Adler-32 missing", file(0, noAdler(grey), 0)},
        {"grey, the end of its stream missing", file(0, deflatedWithoutEnd(grey), 0)},
        {"palette, its Adler-32 missing", file(3, noAdler(palette), 1)},
        {"palette, the end of its stream missing", file(3, deflatedWithoutEnd(palette), 1)},
        {"palette, two palettes", file(3, deflated(palette), 2)},
        {"RGB, its Adler-32 missing", file(2, noAdler(rgb), 0)},
        {"RGB, the end of its stream missing", file(2, deflatedWithoutEnd(rgb), 0)},
    };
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
