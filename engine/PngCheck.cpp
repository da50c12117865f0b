/*
 * Decides whether a byte string is a complete PNG without building the picture. isWholePng() walks
 * the chunks, checking bounds, checksums and order, and collects views of the image data. At the
 * end chunk rowsComplete() inflates those views and counts rows against the sizes passes() derives
 * from the header. The views point into the caller's bytes, so nothing of the file is copied.
 */
#include "engine/PngCheck.h"

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

namespace {

// Big-endian read; the caller makes sure four bytes exist at `at`. Going through uint8_t stops a
// byte such as 0x89 from being sign-extended where char is signed. Bytes 00 00 01 00 give 256.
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
        // Rounds up to whole bytes: 10 pixels of 1 bit give (10 + 7) / 8 = 2. The 64-bit product
        // has room for the largest width validHeader() admits.
        return (w * std::uint64_t(channels() * depth) + 7) / 8;
    }
};

bool validHeader(const Header& h) {
    if (h.width == 0 || h.height == 0 || h.width > 0x7FFFFFFFu || h.height > 0x7FFFFFFFu)
        return false;
    // PNG allows each colour type its own depths; palette indices stop at 8 bits, and types 2, 4
    // and 6 start there.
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
    // Adam7 interlacing: the start and step of each of the seven passes, across and down.
    static const int x0[] = {0, 4, 0, 2, 0, 1, 0}, dx[] = {8, 8, 4, 4, 2, 2, 1};
    static const int y0[] = {0, 0, 4, 0, 2, 0, 1}, dy[] = {8, 8, 8, 4, 4, 2, 2};
    std::vector<std::pair<std::uint64_t, std::uint64_t>> out;
    for (int p = 0; p < 7; ++p) {
        // Counts the columns a pass touches, rounding up. For width 5 the second pass starts at 4
        // and has (5 - 4 + 8 - 1) / 8 = 1 column; for width 4 it has none, and the test keeps the
        // unsigned subtraction from wrapping.
        std::uint64_t w =
            h.width > std::uint32_t(x0[p]) ? (h.width - x0[p] + dx[p] - 1) / dx[p] : 0;
        std::uint64_t rows =
            h.height > std::uint32_t(y0[p]) ? (h.height - y0[p] + dy[p] - 1) / dy[p] : 0;
        // A pass without pixels has no rows in the data, not even filter bytes, so it must not be
        // counted.
        if (w && rows) out.push_back({rows, w});
    }
    return out;
}

// Inflates the image data a piece at a time and checks each row's filter byte.
bool rowsComplete(const Header& h, const std::vector<std::string_view>& idat) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    // Reused for each piece of output, so memory stays at 64 KiB however large the image is.
    std::vector<unsigned char> out(1 << 16);
    auto rows = passes(h);
    std::size_t pass = 0;
    std::uint64_t rowsLeft = rows.empty() ? 0 : rows[0].first;
    std::uint64_t rowLength = rows.empty() ? 0 : 1 + h.rowBytes(rows[0].second);
    std::uint64_t inRow = 0;  // bytes of the current row seen so far
    bool ok = true, done = rows.empty(), ended = false;
    for (std::size_t i = 0; ok && !done && !ended && i < idat.size(); ++i) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(idat[i].data()));
        z.avail_in = uInt(idat[i].size());
        while (ok && !done && z.avail_in > 0) {
            z.next_out = out.data();
            z.avail_out = uInt(out.size());
            int r = inflate(&z, Z_NO_FLUSH);
            // Z_BUF_ERROR only says that no progress was possible with the present buffers; it
            // does not mean damaged data.
            if (r != Z_OK && r != Z_STREAM_END && r != Z_BUF_ERROR) ok = false;
            std::size_t produced = out.size() - z.avail_out;
            for (std::size_t k = 0; ok && !done && k < produced;) {
                if (inRow == 0 && out[k] > 4) ok = false;  // none of the five filters
                // Takes the rest of the row or of the buffer, whichever is smaller. inRow carries
                // over, so a row may span several buffers or chunks.
                std::uint64_t take = std::min<std::uint64_t>(rowLength - inRow, produced - k);
                inRow += take;
                k += std::size_t(take);
                if (inRow == rowLength) {
                    inRow = 0;
                    if (--rowsLeft == 0) {
                        if (++pass == rows.size()) {
                            done = true;  // more data after the image is harmless
                        } else {
                            rowsLeft = rows[pass].first;
                            rowLength = 1 + h.rowBytes(rows[pass].second);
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
    // Data that ends before the last row leaves `done` false and so fails.
    return ok && done;
}

}  // namespace

bool isWholePng(std::string_view b) {
    if (b.size() < 8 || b.substr(0, 8) != "\x89PNG\r\n\x1a\n") return false;
    std::size_t at = 8;
    bool first = true, palette = false, sawData = false, dataEnded = false;
    Header h{};
    std::vector<std::string_view> idat;
    while (true) {
        // A chunk has 12 bytes besides its data: length, type and checksum. `at` never passes the
        // end, because the length is checked before it advances, so the subtraction cannot wrap.
        if (b.size() - at < 12) return false;  // cut short before the end chunk
        std::uint32_t length = be32(b, at);
        if (length > 0x7FFFFFFFu || b.size() - at - 12 < length) return false;
        std::string_view type = b.substr(at + 4, 4);
        for (char c : type)
            if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
        std::string_view data = b.substr(at + 8, length);
        std::uint32_t crc = be32(b, at + 8 + length);
        at += 12 + std::size_t(length);
        // Bit 0x20 makes a letter lower case, and a capital first letter marks a critical chunk:
        // `IDAT` is critical, `tEXt` is not.
        bool critical = (std::uint8_t(type[0]) & 0x20) == 0;
        // The checksum covers the type and the data but not the length field.
        uLong sum = crc32(0, reinterpret_cast<const Bytef*>(type.data()), 4);
        sum = crc32(sum, reinterpret_cast<const Bytef*>(data.data()), uInt(data.size()));
        if (std::uint32_t(sum) != crc) {
            if (critical || first) return false;
            continue;  // a damaged ancillary chunk is skipped
        }
        if (first) {
            if (type != "IHDR" || length != 13) return false;
            h = {be32(data, 0), be32(data, 4), std::uint8_t(data[8]), std::uint8_t(data[9]),
                 std::uint8_t(data[12])};
            // Bytes 10 and 11 are the compression and filter methods, for which PNG defines only
            // 0.
            if (!validHeader(h) || data[10] != 0 || data[11] != 0 || h.interlace > 1) return false;
            first = false;
        } else if (type == "PLTE") {
            // Three bytes an entry, up to 256 entries or 768 bytes, and ahead of the image data
            // that refers to them.
            if (length == 0 || length % 3 != 0 || length / 3 > 256 || sawData) return false;
            palette = true;
        } else if (type == "IDAT") {
            if (dataEnded) return false;  // image data in two runs
            if (h.colour == 3 && !palette) return false;
            sawData = true;
            idat.push_back(data);
        } else if (type == "IEND") {
            // The verdict falls here, so bytes after the end chunk are not looked at.
            return sawData && rowsComplete(h, idat);
        } else if (type == "IHDR") {
            return false;
        } else if (critical) {
            return false;  // a critical chunk no decoder knows
        }
        // Another chunk after image data closes the run, and an IDAT that follows is then refused
        // above.
        if (sawData && type != "IDAT") dataEnded = true;
    }
}

}  // namespace engine
