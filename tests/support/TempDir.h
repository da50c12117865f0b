#pragma once

#include <stdlib.h>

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

// Just the 24-byte start of a PNG file: all the headless image loader reads of it.
// The first 24 bytes of a PNG file of the given size: enough for the header reader.
inline std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    unsigned char h[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                           0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (int i = 0; i < 4; ++i) {
        h[16 + i] = static_cast<unsigned char>(width >> (24 - 8 * i));
        h[20 + i] = static_cast<unsigned char>(height >> (24 - 8 * i));
    }
    return std::string(reinterpret_cast<const char*>(h), sizeof h);
}

inline void writePngHeader(const std::string& path, std::uint32_t width, std::uint32_t height) {
    std::ofstream(path, std::ios::binary) << pngHeader(width, height);
}

}  // namespace testsupport
