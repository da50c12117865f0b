#include "engine/assets/PngCheck.h"

#include "engine/assets/ImageHeader.h"

#include <zlib.h>
#if PRIMER_HAVE_LIBDEFLATE
#include <libdeflate.h>
#endif

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace {

std::uint32_t be32(std::string_view b, std::size_t at) {
    return (std::uint32_t(std::uint8_t(b[at])) << 24) |
           (std::uint32_t(std::uint8_t(b[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(b[at + 2])) << 8) | std::uint32_t(std::uint8_t(b[at + 3]));
}

struct Header {
    std::uint32_t width, height;
    int depth, colour, interlace;
    int channels() const {
        return colour == 0 || colour == 3 ? 1 : colour == 4 ? 2 : colour == 2 ? 3 : 4;
    }
    // Bytes of one row of `w` pixels, without its filter byte.
    std::uint64_t rowBytes(std::uint64_t w) const {
        return (w * std::uint64_t(channels() * depth) + 7) / 8;
    }
};

bool validHeader(const Header& h) {
    if (h.width == 0 || h.height == 0 || h.width > 0x7FFFFFFFu || h.height > 0x7FFFFFFFu)
        return false;
    switch (h.colour) {
        case 0:
            return h.depth == 1 || h.depth == 2 || h.depth == 4 || h.depth == 8 || h.depth == 16;
        case 3:
            return h.depth == 1 || h.depth == 2 || h.depth == 4 || h.depth == 8;
        case 2:
        case 4:
        case 6:
            return h.depth == 8 || h.depth == 16;
        default:
            return false;
    }
}

// The rows of the image as the data holds them: per pass, its height times its width.
std::vector<std::pair<std::uint64_t, std::uint64_t>> passes(const Header& h) {
    if (h.interlace == 0) return {{h.height, h.width}};
    static const int x0[] = {0, 4, 0, 2, 0, 1, 0}, dx[] = {8, 8, 4, 4, 2, 2, 1};
    static const int y0[] = {0, 0, 4, 0, 2, 0, 1}, dy[] = {8, 8, 8, 4, 4, 2, 2};
    std::vector<std::pair<std::uint64_t, std::uint64_t>> out;
    for (int p = 0; p < 7; ++p) {
        std::uint64_t w =
            h.width > std::uint32_t(x0[p]) ? (h.width - x0[p] + dx[p] - 1) / dx[p] : 0;
        std::uint64_t rows =
            h.height > std::uint32_t(y0[p]) ? (h.height - y0[p] + dy[p] - 1) / dy[p] : 0;
        if (w && rows) out.push_back({rows, w});
    }
    return out;
}

// Sub with four bytes a pixel, as the demo pack's pictures have it: each pixel adds the one
// to its left, four pixels at a time (a running sum within the block, then the last pixel
// of the block before).
void unfilterSub4(std::uint8_t* row, std::size_t length) {
    std::size_t i = 0;
#if defined(__SSE2__)
    __m128i left = _mm_setzero_si128();
    for (; i + 16 <= length; i += 16) {
        __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
        x = _mm_add_epi8(x, _mm_slli_si128(x, 4));
        x = _mm_add_epi8(x, _mm_slli_si128(x, 8));
        x = _mm_add_epi8(x, left);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), x);
        left = _mm_shuffle_epi32(x, 0xFF);
    }
#endif
    for (i = std::max<std::size_t>(i, 4); i < length; ++i)
        row[i] = std::uint8_t(row[i] + row[i - 4]);
}

// Unfilters one row in place against the row above it (zeros for a pass's first row).
void unfilter(int filter, std::uint8_t* row, const std::uint8_t* above, std::size_t length,
              std::size_t bpp) {
    // The first pixel has nothing to its left: zeros there.
    std::size_t first = std::min(bpp, length);
    switch (filter) {
        case 1:
            if (bpp == 4) {
                unfilterSub4(row, length);
                break;
            }
            for (std::size_t i = bpp; i < length; ++i) row[i] = std::uint8_t(row[i] + row[i - bpp]);
            break;
        case 2:
            for (std::size_t i = 0; i < length; ++i) row[i] = std::uint8_t(row[i] + above[i]);
            break;
        case 3:
            for (std::size_t i = 0; i < first; ++i) row[i] = std::uint8_t(row[i] + (above[i] >> 1));
            for (std::size_t i = bpp; i < length; ++i)
                row[i] = std::uint8_t(row[i] + ((unsigned(row[i - bpp]) + above[i]) >> 1));
            break;
        case 4:
            for (std::size_t i = 0; i < first; ++i) row[i] = std::uint8_t(row[i] + above[i]);
            for (std::size_t i = bpp; i < length; ++i) {
                int a = row[i - bpp], b = above[i], c = above[i - bpp];
                int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                int pred = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
                row[i] = std::uint8_t(row[i] + pred);
            }
            break;
        default:
            break;
    }
}

// Whether every alpha sample of an unfiltered row is full. Eight-bit samples are gathered
// into one without a branch a pixel.
bool rowOpaque(const std::uint8_t* row, std::size_t length, int depth, int channels) {
    std::size_t sample = std::size_t(depth / 8), pixel = sample * std::size_t(channels);
    if (depth == 8) {
        std::uint8_t all = 0xFF;
        if (pixel == 4)
            for (std::size_t i = 3; i < length; i += 4) all &= row[i];
        else
            for (std::size_t i = pixel - 1; i < length; i += pixel) all &= row[i];
        return all == 0xFF;
    }
    for (std::size_t i = pixel - sample; i < length; i += pixel)
        for (std::size_t k = 0; k < sample; ++k)
            if (row[i + k] != 0xFF) return false;
    return true;
}

// Rows are unfiltered only while something needs them: an alpha channel not yet seen short
// of full, or pixels to keep. RGB with a transparent colour is left to the image library,
// which keys it out.
bool keepsPixels(const Header& h, const PngInspection& out, bool keepPixels) {
    return keepPixels && h.depth == 8 && h.interlace == 0 &&
           ((h.colour == 2 && out.opaque) || h.colour == 6);
}

// Inflated data after the last row that a file may hold and still be whole.
constexpr std::uint64_t kMaxBeyondRows = 1u << 20;

// Inflates the image data a piece at a time and checks each row's filter byte; kept pixels
// go straight into `out.pixels`.
bool rowsStreamed(const Header& h, const std::vector<std::string_view>& idat, PngInspection& out,
                  bool keepPixels) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    std::vector<unsigned char> buffer(1 << 16);
    auto rows = passes(h);
    bool scanAlpha = out.opaque && (h.colour == 4 || h.colour == 6);
    bool keep = keepsPixels(h, out, keepPixels);
    std::size_t bpp = std::size_t(std::max(1, h.channels() * h.depth / 8));
    std::size_t pass = 0;
    std::uint64_t rowsLeft = rows.empty() ? 0 : rows[0].first;
    std::uint64_t rowLength = rows.empty() ? 0 : 1 + h.rowBytes(rows[0].second);
    std::uint64_t inRow = 0;  // bytes of the current row seen so far
    // The row being read, its filter byte first, and the one above it.
    std::vector<std::uint8_t> current, above;
    auto startPass = [&] {
        bool unfiltering = scanAlpha || keep;
        current.assign(unfiltering ? std::size_t(rowLength) : 0, 0);
        above.assign(unfiltering ? std::size_t(rowLength) : 0, 0);
    };
    if (keep) {
        out.channels = h.channels();
        out.pixels.reserve(std::size_t(h.rowBytes(h.width) * h.height));
    }
    startPass();
    bool ok = true, done = rows.empty(), ended = false;
    std::uint64_t beyond = 0;  // bytes inflated after the last row
    auto finishRow = [&] {
        if (!scanAlpha && !keep) return;
        std::size_t length = std::size_t(rowLength - 1);
        unfilter(current[0], current.data() + 1, above.data() + 1, length, bpp);
        if (scanAlpha && !rowOpaque(current.data() + 1, length, h.depth, h.channels())) {
            out.opaque = false;
            scanAlpha = false;
        }
        if (keep) out.pixels.insert(out.pixels.end(), current.begin() + 1, current.end());
        if (!scanAlpha && !keep) return;
        current.swap(above);
    };
    // The stream is inflated to its end past the last row: the image library refuses data
    // without its end or with a wrong Adler-32, and so does the check. What follows the rows
    // is bounded, so that a small file cannot keep the check inflating for minutes.
    for (std::size_t i = 0; ok && !ended && i < idat.size(); ++i) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(idat[i].data()));
        z.avail_in = uInt(idat[i].size());
        while (ok && z.avail_in > 0) {
            z.next_out = buffer.data();
            z.avail_out = uInt(buffer.size());
            int r = inflate(&z, Z_NO_FLUSH);
            if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) ok = false;
            std::size_t produced = buffer.size() - z.avail_out;
            if (done) {
                beyond += produced;
                if (beyond > kMaxBeyondRows) ok = false;
            }
            for (std::size_t k = 0; ok && !done && k < produced;) {
                if (inRow == 0 && buffer[k] > 4) ok = false;  // none of the five filters
                std::uint64_t take = std::min<std::uint64_t>(rowLength - inRow, produced - k);
                if ((scanAlpha || keep) && ok)
                    std::copy_n(buffer.data() + k, std::size_t(take),
                                current.data() + std::size_t(inRow));
                inRow += take;
                k += std::size_t(take);
                if (inRow == rowLength) {
                    inRow = 0;
                    if (ok) finishRow();
                    if (--rowsLeft == 0) {
                        if (++pass == rows.size()) {
                            done = true;  // a little more data after the image is harmless
                        } else {
                            rowsLeft = rows[pass].first;
                            rowLength = 1 + h.rowBytes(rows[pass].second);
                            startPass();
                        }
                    }
                }
            }
            if (r == Z_STREAM_END) {
                ended = true;
                break;
            }
            if (r == Z_BUF_ERROR && produced == 0) break;  // needs the next chunk
        }
    }
    inflateEnd(&z);
    if (!(ok && done && ended)) {
        out.pixels.clear();
        out.channels = 0;
        return false;
    }
    return true;
}

#if PRIMER_HAVE_LIBDEFLATE
// Beyond the largest 8-bit RGBA image a backend decodes, the data is inflated a piece at
// a time rather than into one buffer.
constexpr std::uint64_t kMaxWholeInflate = (kMaxImagePixels + kMaxImageSide) * 4;
// Deflate makes at most 258 bytes of two bits: data that claims more than this many bytes
// per byte is damaged, and the piece-at-a-time inflater finds so without a large buffer.
constexpr std::uint64_t kMaxInflateRatio = 1032;

enum class Whole { taken, refused, declined };

// Bytes the image data inflates to: every row of every pass, each with its filter byte.
std::uint64_t inflatedSize(const Header& h) {
    std::uint64_t total = 0;
    for (auto [rows, width] : passes(h)) total += rows * (1 + h.rowBytes(width));
    return total;
}

// Inflates the image data into one buffer of exactly the size the header gives, then checks
// and unfilters the rows there. Declined (nothing decided) where the inflater finds fault
// with the data: the piece-at-a-time inflater then gives the verdict, and its reasons are
// the ones every damaged file has always got.
Whole rowsWhole(const Header& h, const std::vector<std::string_view>& idat, PngInspection& out,
                bool keepPixels, PngScratch* scratch) {
    std::uint64_t size = inflatedSize(h), packed = 0;
    for (std::string_view part : idat) packed += part.size();
    if (size > kMaxWholeInflate || size > packed * kMaxInflateRatio + 64) return Whole::declined;
    std::string joined;
    std::string_view data = idat.empty() ? std::string_view() : idat.front();
    if (idat.size() > 1) {
        joined.reserve(std::size_t(packed));
        for (std::string_view part : idat) joined.append(part);
        data = joined;
    }
    bool scanAlpha = out.opaque && (h.colour == 4 || h.colour == 6);
    bool keep = keepsPixels(h, out, keepPixels);
    // Pixels to keep are inflated where they stay, and their filter bytes then taken out in
    // place; otherwise into room that the inflater writes before anything reads it.
    PngScratch ownRoom;
    if (keep) out.pixels.resize(std::size_t(size));
    std::uint8_t* raw =
        keep ? out.pixels.data() : (scratch ? scratch : &ownRoom)->room(std::size_t(size));
    libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
    if (!inflater) return Whole::declined;
    std::size_t used = 0;
    // The exact size is asked for: shorter or longer data is left to the other inflater.
    libdeflate_result result = libdeflate_zlib_decompress_ex(
        inflater, data.data(), data.size(), raw, std::size_t(size), &used, nullptr);
    libdeflate_free_decompressor(inflater);
    if (result != LIBDEFLATE_SUCCESS) {
        out.pixels = {};
        return Whole::declined;
    }
    std::size_t bpp = std::size_t(std::max(1, h.channels() * h.depth / 8));
    auto rows = passes(h);
    std::size_t at = 0;
    for (auto [count, width] : rows) {
        std::size_t rowLength = std::size_t(1 + h.rowBytes(width));
        for (std::uint64_t y = 0; y < count; ++y, at += rowLength)
            if (raw[at] > 4) {
                out.pixels = {};
                return Whole::refused;  // none of the five filters
            }
    }
    if (!scanAlpha && !keep) return Whole::taken;
    std::vector<std::uint8_t> zeros;
    at = 0;
    for (auto [count, width] : rows) {
        std::size_t length = std::size_t(h.rowBytes(width));
        zeros.assign(length, 0);
        const std::uint8_t* above = zeros.data();
        for (std::uint64_t y = 0; y < count && (scanAlpha || keep); ++y, at += length + 1) {
            std::uint8_t* row = raw + at + 1;
            unfilter(raw[at], row, above, length, bpp);
            if (scanAlpha && !rowOpaque(row, length, h.depth, h.channels())) {
                out.opaque = false;
                scanAlpha = false;
            }
            above = row;
        }
    }
    if (keep) {
        // The rows without their filter bytes, moved down in place.
        std::size_t length = std::size_t(h.rowBytes(h.width));
        for (std::uint32_t y = 0; y < h.height; ++y)
            std::memmove(raw + std::size_t(y) * length, raw + std::size_t(y) * (length + 1) + 1,
                         length);
        out.pixels.resize(length * h.height);
        out.channels = h.channels();
    }
    return Whole::taken;
}
#endif

// Whether the image data inflates to every row of the image, each with a known filter.
bool rowsComplete(const Header& h, const std::vector<std::string_view>& idat, PngInspection& out,
                  bool keepPixels, PngInflate inflate, PngScratch* scratch) {
#if PRIMER_HAVE_LIBDEFLATE
    if (inflate == PngInflate::whole) {
        Whole verdict = rowsWhole(h, idat, out, keepPixels, scratch);
        if (verdict != Whole::declined) return verdict == Whole::taken;
    }
#else
    (void)inflate, (void)scratch;
#endif
    return rowsStreamed(h, idat, out, keepPixels);
}

}  // namespace

bool isWholePng(std::string_view bytes) {
    return inspectPng(bytes, false).whole;
}

std::uint8_t* PngScratch::room(std::size_t bytes) {
    if (size_ < bytes) {
        data_.reset(new std::uint8_t[bytes]);  // left as it is: the inflater writes it
        size_ = bytes;
    }
    return data_.get();
}

PngInspection inspectPng(std::string_view b, bool keepPixels, PngInflate inflate,
                         PngScratch* scratch) {
    PngInspection out;
    auto inspected = [&](bool whole) {
        if (!whole) return PngInspection{};
        out.whole = true;
        return std::move(out);
    };
    if (b.size() < 8 || b.substr(0, 8) != "\x89PNG\r\n\x1a\n") return out;
    std::size_t at = 8;
    bool first = true, palette = false, sawData = false, dataEnded = false;
    bool transparency = false;  // a tRNS chunk: a colour or palette entries see-through
    Header h{};
    std::vector<std::string_view> idat;
    while (true) {
        if (b.size() - at < 12) return inspected(false);  // cut short before the end chunk
        std::uint32_t length = be32(b, at);
        if (length > 0x7FFFFFFFu || b.size() - at - 12 < length) return inspected(false);
        std::string_view type = b.substr(at + 4, 4);
        for (char c : type)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return inspected(false);
        std::string_view data = b.substr(at + 8, length);
        std::uint32_t crc = be32(b, at + 8 + length);
        at += 12 + std::size_t(length);
        bool critical = (std::uint8_t(type[0]) & 0x20) == 0;
        uLong sum = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
        sum = crc32(sum, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size()));
        if (std::uint32_t(sum) != crc) {
            if (critical || first) return inspected(false);
            continue;  // a damaged ancillary chunk is skipped
        }
        if (first) {
            if (type != "IHDR" || length != 13) return inspected(false);
            h = {be32(data, 0), be32(data, 4), std::uint8_t(data[8]), std::uint8_t(data[9]),
                 std::uint8_t(data[12])};
            if (!validHeader(h) || data[10] != 0 || data[11] != 0 || h.interlace > 1)
                return inspected(false);
            first = false;
        } else if (type == "tRNS") {
            // Palette entries at full alpha hide nothing; a transparent colour may.
            transparency =
                h.colour != 3 || data.find_first_not_of('\xFF') != std::string_view::npos;
        } else if (type == "PLTE") {
            // A second palette is an error to the image library whatever the colour type.
            if (length == 0 || length % 3 != 0 || length / 3 > 256 || sawData || palette)
                return inspected(false);
            palette = true;
        } else if (type == "IDAT") {
            if (dataEnded) return inspected(false);  // image data in two runs
            if (h.colour == 3 && !palette) return inspected(false);
            sawData = true;
            idat.push_back(data);
        } else if (type == "IEND") {
            if (!sawData) return inspected(false);
            out.width = h.width;
            out.height = h.height;
            out.opaque = !transparency;
            return inspected(rowsComplete(h, idat, out, keepPixels, inflate, scratch));
        } else if (type == "IHDR") {
            return inspected(false);
        } else if (critical) {
            return inspected(false);  // a critical chunk no decoder knows
        }
        if (sawData && type != "IDAT") dataEnded = true;
    }
}

}  // namespace engine
