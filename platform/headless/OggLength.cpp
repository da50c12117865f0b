#include "platform/headless/OggLength.h"

#include <cstdint>

namespace headless {

namespace {

constexpr std::size_t kPageHeader = 27;  // up to and with the segment count

std::uint64_t littleEndian(std::string_view b, std::size_t at, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | std::uint8_t(b[at + std::size_t(i)]);
    return v;
}

bool pageAt(std::string_view b, std::size_t at) {
    return at + kPageHeader <= b.size() && b.substr(at, 4) == "OggS" && b[at + 4] == 0;
}

}  // namespace

std::optional<double> oggVorbisSeconds(std::string_view b) {
    if (!pageAt(b, 0)) return std::nullopt;
    // The first packet, after the segment table, is the identification header.
    std::size_t packet = kPageHeader + std::uint8_t(b[26]);
    if (packet + 16 > b.size() || b[packet] != 1 || b.substr(packet + 1, 6) != "vorbis")
        return std::nullopt;
    auto rate = std::uint32_t(littleEndian(b, packet + 12, 4));
    if (rate == 0) return std::nullopt;
    // The last page that ends a packet carries the stream's final sample position.
    for (std::size_t at = b.size() - kPageHeader + 1; at-- > 0;) {
        if (!pageAt(b, at)) continue;
        std::uint64_t granule = littleEndian(b, at + 6, 8);
        if (granule == ~std::uint64_t(0)) continue;  // no packet ends on this page
        return double(granule) / double(rate);
    }
    return std::nullopt;
}

}  // namespace headless
