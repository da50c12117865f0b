#include "fuzz/FuzzEntries.h"

#if PRIMER_FUZZ_IMAGE_LIBRARY
#include <SDL_image.h>
#include <zlib.h>

#include <string>

#include "engine/assets/ImageHeader.h"
#include "engine/assets/PngCheck.h"

namespace fuzz {

namespace {

void appendBe32(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out += char(v >> shift);
}

// A PNG file of chunk records, each its length (two bytes, big-endian), type and data; a
// record cut short is dropped. The signature goes first and each chunk's checksum after it.
std::string pngWithValidChecksums(std::string_view records) {
    std::string out = "\x89PNG\r\n\x1a\n";
    for (std::size_t at = 0; at + 6 <= records.size();) {
        std::size_t length = (std::size_t(std::uint8_t(records[at])) << 8) |
                             std::size_t(std::uint8_t(records[at + 1]));
        std::string_view body = records.substr(at + 2, 4 + length);  // type and data
        at += 6 + length;
        appendBe32(out, std::uint32_t(body.size() - 4));
        out.append(body);
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
        appendBe32(out, std::uint32_t(crc));
    }
    return out;
}

}  // namespace

// The whole-PNG check against the desktop's image library, on PNG files whose every chunk
// checksum holds (so that the fuzzer's changes reach the chunks' contents): a file the
// check takes, the image library decodes, at the size the header gives. The other way
// round is allowed: the check also refuses files that the library would read past their end.
bool pngAgreement(std::string_view records) {
    std::string png = pngWithValidChecksums(records);
    // Beyond the bound the app refuses a picture before anything decodes it; a fuzzer's
    // run stays quick with smaller claims still.
    auto claimed = engine::claimedImageSize(png);
    if (claimed && (!claimed->fits() || std::uint64_t(claimed->width) * claimed->height > 1u << 22))
        return true;
    if (!engine::isWholePng(png)) return true;
    SDL_RWops* rw = SDL_RWFromConstMem(png.data(), int(png.size()));
    SDL_Surface* surface = rw ? IMG_LoadPNG_RW(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    bool agrees = surface && claimed && std::uint32_t(surface->w) == claimed->width &&
                  std::uint32_t(surface->h) == claimed->height;
    if (surface) SDL_FreeSurface(surface);
    return agrees;
}

}  // namespace fuzz
#endif
