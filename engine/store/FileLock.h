#pragma once

#include <chrono>
#include <string>

namespace engine {

// An advisory lock (flock) on a file of its own, held while this object lives. A store
// that replaces its file by a rename cannot lock that file (the lock would stay with the
// old one), so writers agree on a lock file beside it, which is never removed.
//
// The wait is bounded: a lock that cannot be had in time (a stuck process, a lock file
// that cannot be made) is reported by held() and why(), and the caller decides. Given the
// file the lock guards, the wait counts from that file's last change: writers that keep
// replacing it are at work, not stuck, however long a loaded machine keeps them at it.
class FileLock {
  public:
    FileLock(const std::string& path, std::chrono::milliseconds wait,
             const std::string& guarded = "");
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    [[nodiscard]] bool held() const { return held_; }
    // Why the lock is not held ("" when it is).
    const std::string& why() const { return why_; }

  private:
    int fd_ = -1;
    bool held_ = false;
    std::string why_;
};

}  // namespace engine
