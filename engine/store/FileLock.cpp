#include "engine/store/FileLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>

namespace engine {

namespace {

// What changes when a writer replaces the file (a rename gives it a new inode).
struct Version {
    ino_t inode = 0;
    long long modifiedNs = -1;
    off_t size = -1;
    bool operator==(const Version& o) const {
        return inode == o.inode && modifiedNs == o.modifiedNs && size == o.size;
    }
};

Version versionOf(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0) return {};
    return {st.st_ino,
            static_cast<long long>(st.st_mtim.tv_sec) * 1'000'000'000LL + st.st_mtim.tv_nsec,
            st.st_size};
}

}  // namespace

FileLock::FileLock(const std::string& path, std::chrono::milliseconds wait,
                   const std::string& guarded) {
    // O_NONBLOCK: a FIFO put in the lock file's place must not stall the open.
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd_ < 0) {
        why_ = std::strerror(errno);
        return;
    }
    struct stat st {};
    if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
        why_ = "not a regular file";
        return;
    }
    auto deadline = std::chrono::steady_clock::now() + wait;
    Version seen = versionOf(guarded);
    auto pause = std::chrono::microseconds(50);
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
            held_ = true;
            return;
        }
        if (errno != EWOULDBLOCK && errno != EINTR) {
            why_ = std::strerror(errno);
            return;
        }
        auto now = std::chrono::steady_clock::now();
        Version current = versionOf(guarded);
        if (!(current == seen)) {
            seen = current;  // the holder wrote: it is alive, wait for it afresh
            deadline = now + wait;
        }
        if (now >= deadline) {
            why_ = "held by another process for " + std::to_string(wait.count()) + " ms";
            return;
        }
        // A write under the lock takes about a millisecond: short naps, growing a little,
        // so that a waiting writer goes soon after the lock is free.
        std::this_thread::sleep_for(pause);
        if (pause < std::chrono::milliseconds(1)) pause *= 2;
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace engine
