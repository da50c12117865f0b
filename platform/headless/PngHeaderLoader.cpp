/*
 * Makes a texture from a PNG's header size and the result of inspecting its bytes, taking the
 * result worked out ahead if there is one and inspecting on the spot if not.
 */
#include "platform/headless/PngHeaderLoader.h"

#include <cstring>

#include "engine/assets/PngCheck.h"

namespace headless {

bool PngHeaderLoader::readSize(const unsigned char* d, std::size_t size, int& width, int& height) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    // 24 bytes reach just past the height: 8 of signature, 4 of chunk length, 4 of type, 4 each of
    // width and height. The size test comes first so that neither comparison reads beyond the
    // data.
    if (size < 24 || std::memcmp(d, signature, 8) != 0 || std::memcmp(d + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [](const unsigned char* p) {
        return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) |
               (std::uint32_t(p[2]) << 8) | std::uint32_t(p[3]);
    };
    std::uint32_t w = be32(d + 16), h = be32(d + 20);
    // A side of 32768 passes and 32769 is refused, so both casts to int below keep their value.
    if (w == 0 || h == 0 || w > 1u << 15 || h > 1u << 15) return false;
    width = int(w);
    height = int(h);
    return true;
}

engine::RefPtr<engine::Texture> PngHeaderLoader::load(const std::string& name,
                                                      std::string_view bytes) {
    int w = 0, h = 0;
    if (!readSize(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), w, h))
        return nullptr;
    std::optional<engine::PngInspection> ahead = ahead_.take(name, bytes);
    engine::PngInspection png = ahead ? std::move(*ahead) : engine::inspectPng(bytes, false);
    if (!png.whole) return nullptr;
    return engine::makeRef<engine::Texture>(name, w, h, png.opaque);
}

}  // namespace headless
