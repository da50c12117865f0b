#include "engine/assets/DirectoryAssets.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <limits>
#include <set>

namespace engine {

namespace fs = std::filesystem;

namespace {

// The name as a path inside a folder, or nothing when it would leave it.
std::optional<fs::path> insideName(const std::string& name) {
    if (name.empty()) return std::nullopt;
    fs::path rel(name);
    if (rel.is_absolute()) return std::nullopt;
    for (const auto& part : rel)
        if (part == "..") return std::nullopt;
    return rel;
}

// Closes a descriptor when it goes.
class Descriptor {
  public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

}  // namespace

std::optional<std::string> DirectoryAssets::fullPath(const std::string& name) const {
    auto rel = insideName(name);
    if (!rel) return std::nullopt;
    for (const auto& dir : dirs_) {
        fs::path p = fs::path(dir) / *rel;
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

int DirectoryAssets::open(const std::string& name, std::uint64_t& size) const {
    auto rel = insideName(name);
    if (!rel) return -1;
    for (const auto& dir : dirs_) {
        fs::path p = fs::path(dir) / *rel;
        // Without blocking: a FIFO opened for reading would wait for a writer.
        int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat st {};
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
            size = std::uint64_t(st.st_size);
            return fd;
        }
        ::close(fd);  // a folder, FIFO or device under the name: as lookups skip it
    }
    return -1;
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
    return readWithin(name, std::numeric_limits<std::uint64_t>::max(), nullptr);
}

std::optional<std::string> DirectoryAssets::readWithin(
    const std::string& name, std::uint64_t limit, std::optional<std::uint64_t>* tooLarge) const {
    std::uint64_t size = 0;
    Descriptor file(open(name, size));
    if (file.get() < 0) return std::nullopt;
    if (size > limit) {
        if (tooLarge) *tooLarge = size;
        return std::nullopt;
    }
    // The size the file had when opened; it may grow while it is read, so at most one
    // byte past the bound is read to tell.
    const std::uint64_t most =
        limit == std::numeric_limits<std::uint64_t>::max() ? limit : limit + 1;
    std::string bytes(std::size_t(size), '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got >= most) break;
            bytes.resize(std::size_t(std::min<std::uint64_t>(most, got + (64u << 10))));
        }
        ssize_t n = ::read(file.get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return std::nullopt;
        if (n == 0) break;
        got += std::size_t(n);
    }
    bytes.resize(got);
    if (got > limit) {
        struct stat st {};
        std::uint64_t now = ::fstat(file.get(), &st) == 0 ? std::uint64_t(st.st_size) : 0;
        if (tooLarge) *tooLarge = std::max<std::uint64_t>(now, got);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace engine
