/*
 * Packs a canvas into PNG bytes and puts such bytes on disk. encode() filters the rows, deflates
 * them as one block and wraps the result in chunks, with chunk() adding length and checksum to
 * each. writeFile() is a separate step that takes the finished bytes and makes them appear under
 * the target name by a rename.
 */
#include "tools/PngWriter.h"

#include <zlib.h>

#include <filesystem>
#include <fstream>

namespace tools {

namespace {

// PNG numbers go highest byte first: 258 becomes 0, 0, 1, 2.
void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(v >> shift));
}

void chunk(std::vector<std::uint8_t>& out, const char type[4],
           const std::vector<std::uint8_t>& data) {
    put32(out, std::uint32_t(data.size()));
    // The length counts the data alone, but the checksum covers type and data, so it starts after
    // the length field.
    std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    uLong crc = crc32(0L, out.data() + start, uInt(out.size() - start));
    put32(out, std::uint32_t(crc));
}

}  // namespace

std::vector<std::uint8_t> PngWriter::encode(const Canvas& canvas) {
    const int w = canvas.width(), h = canvas.height();
    const auto& px = canvas.pixels();
    const std::size_t stride = std::size_t(w) * 4;

    // Every row uses the Sub filter: flat colour areas then deflate to almost nothing.
    std::vector<std::uint8_t> raw;
    raw.reserve((stride + 1) * h);
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* row = &px[y * stride];
        // Filter type 1, Sub, leads each row; hence the extra byte per row in the reserve.
        raw.push_back(1);
        // Each byte is stored as its difference from the same channel one pixel to the left,
        // modulo 256: 10 after 250 is stored as 16, and the decoder's 250 + 16 wraps back to 10.
        // The first pixel has no left neighbour and subtracts 0.
        for (std::size_t i = 0; i < stride; ++i)
            raw.push_back(std::uint8_t(row[i] - (i >= 4 ? row[i - 4] : 0)));
    }
    // The worst-case size, so the buffer can't be too small. compress2() then overwrites
    // packedSize with the real length, and the resize cuts off the rest.
    uLongf packedSize = compressBound(uLong(raw.size()));
    std::vector<std::uint8_t> packed(packedSize);
    compress2(packed.data(), &packedSize, raw.data(), uLong(raw.size()), 6);
    packed.resize(packedSize);

    std::vector<std::uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    std::vector<std::uint8_t> header;
    put32(header, std::uint32_t(w));
    put32(header, std::uint32_t(h));
    header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no interlace
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", packed);
    chunk(out, "IEND", {});
    return out;
}

bool PngWriter::writeFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::string temp = path + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        if (!out) return false;
    }
    // The stream's scope has ended, so the file is closed before it is renamed.
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    if (!ec) return true;
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    return false;
}

}  // namespace tools
