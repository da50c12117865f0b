#include "engine/assets/DirectoryAssets.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> DirectoryAssets::fullPath(const std::string& name) const {
    if (name.empty()) return std::nullopt;
    fs::path rel(name);
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    for (const auto& dir : dirs_) {
        fs::path p = fs::path(dir) / rel;
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

int DirectoryAssets::countMissing(const std::vector<std::string>& names) const {
    std::set<std::string> listed;  // regular files, links followed, of every folder
    for (const auto& dir : dirs_) {
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            std::error_code typeError;
            if (it->is_regular_file(typeError)) listed.insert(it->path().filename().string());
        }
    }
    int missing = 0;
    for (const std::string& name : names)
        if (!listed.count(name) && !exists(name)) ++missing;
    return missing;
}

std::optional<std::uint64_t> DirectoryAssets::size(const std::string& name) const {
    auto path = fullPath(name);
    if (!path) return std::nullopt;
    std::error_code ec;
    std::uintmax_t bytes = fs::file_size(*path, ec);
    if (ec) return std::nullopt;
    return std::uint64_t(bytes);
}

std::optional<std::string> DirectoryAssets::readFile(const std::string& name) const {
    auto path = fullPath(name);
    if (!path) return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace engine
