#pragma once

#include <stdlib.h>
#include <zlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

// A fresh folder of its own (mkdtemp), removed with everything in it when it goes.
class TempDir {
  public:
    explicit TempDir(const std::string& prefix = "primer-test") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) dir_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string path(const std::string& name = {}) const { return (dir_ / name).string(); }

  private:
    std::filesystem::path dir_;
};

// A whole PNG file of the given size, every pixel black (8-bit grey): small, and valid
// to the last check, so both backends take it.
inline std::string pngFile(std::uint32_t width, std::uint32_t height) {
    auto be32 = [](std::uint32_t v) {
        std::string b(4, '\0');
        for (int i = 0; i < 4; ++i) b[std::size_t(i)] = char(v >> (24 - 8 * i));
        return b;
    };
    auto chunk = [&](const char* type, const std::string& data) {
        std::string body = std::string(type, 4) + data;
        uLong crc = crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()));
        return be32(std::uint32_t(data.size())) + body + be32(std::uint32_t(crc));
    };
    std::string raw(std::size_t(height) * (std::size_t(width) + 1), '\0');
    std::string packed(compressBound(uLong(raw.size())), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
              reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 1);
    packed.resize(packedSize);
    std::string header = be32(width) + be32(height) + std::string("\x08\0\0\0\0", 5);
    return "\x89PNG\r\n\x1a\n" + chunk("IHDR", header) + chunk("IDAT", packed) + chunk("IEND", "");
}

inline void writePng(const std::string& path, std::uint32_t width, std::uint32_t height) {
    std::ofstream(path, std::ios::binary) << pngFile(width, height);
}

}  // namespace testsupport
