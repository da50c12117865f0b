#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

// Where the tests find the built demo pack and the sources it was made from.
namespace packfiles {

inline const std::filesystem::path pack = PRIMER_TEST_ASSETS;
inline const std::filesystem::path source = PRIMER_SOURCE_DIR;

// The whole file, or nothing if it cannot be read.
inline std::vector<unsigned char> readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace packfiles
