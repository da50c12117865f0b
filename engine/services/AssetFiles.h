#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// Finds assets by their plain name and hands over their bytes. A store need not be a
// folder (inside an app package assets have no file paths), so backends decode from the
// bytes; a path is only for a library that can do nothing but open a file itself.
class AssetFiles {
  public:
    virtual ~AssetFiles() = default;
    // The whole asset, or nothing when it is not there or cannot be read.
    [[nodiscard]] virtual std::optional<std::string> readFile(const std::string& name) const = 0;
    virtual bool exists(const std::string& name) const { return readFile(name).has_value(); }
    // How many of these names exists() would say are not there.
    virtual int countMissing(const std::vector<std::string>& names) const {
        int missing = 0;
        for (const std::string& name : names) missing += exists(name) ? 0 : 1;
        return missing;
    }
    // The asset's size in bytes, or nothing when it is not there. A store whose bytes are
    // dear to hand over (a host's, across JNI) answers without them, so a reader with a
    // bound can refuse a huge asset before its bytes cross.
    virtual std::optional<std::uint64_t> size(const std::string& name) const {
        auto bytes = readFile(name);
        if (!bytes) return std::nullopt;
        return std::uint64_t(bytes->size());
    }
    // Full path of an existing asset; a store without paths gives nothing.
    virtual std::optional<std::string> fullPath(const std::string& name) const = 0;

    // The whole asset when it holds at most `limit` bytes (see AssetLimits). Its size is
    // asked first, so a larger one is refused before its bytes are read or cross from a
    // host: nothing then, and `tooLarge` (if given) gets its size. A store whose file may
    // change between two questions answers from one look (DirectoryAssets: one opened
    // file; JniAssets: one size asked), and never holds more than `limit` + 1 bytes.
    [[nodiscard]] virtual std::optional<std::string> readWithin(
        const std::string& name, std::uint64_t limit,
        std::optional<std::uint64_t>* tooLarge) const {
        std::optional<std::uint64_t> n = size(name);
        if (!n) return std::nullopt;
        if (*n <= limit) {
            std::optional<std::string> bytes = readFile(name);
            if (!bytes || bytes->size() <= limit) return bytes;
            n = bytes->size();  // it grew between the two questions
        }
        if (tooLarge) *tooLarge = *n;
        return std::nullopt;
    }
};

}  // namespace engine
