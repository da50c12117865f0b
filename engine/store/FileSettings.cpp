#include "engine/store/FileSettings.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>

#include "engine/base/DecimalText.h"
#include "engine/store/FileLock.h"
#include "engine/base/Format.h"
#include "engine/base/Printable.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kTempMark = ".tmp.";
// A temporary file this old is left over whoever made it: a write takes milliseconds.
constexpr auto kStaleAge = std::chrono::hours(1);
constexpr int kDroppedLinesLogged = 5;

bool printableKey(std::string_view key) {
    for (char c : key)
        if (c <= ' ' || c > '~') return false;
    return !key.empty();
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    auto space = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
    };
    while (i < line.size() && out.size() < 4) {
        while (i < line.size() && space(line[i])) ++i;
        std::size_t start = i;
        while (i < line.size() && !space(line[i])) ++i;
        if (i > start) out.push_back(line.substr(start, i - start));
    }
    return out;
}

bool readWhole(std::string_view text, int& out) {
    const char* end = text.data() + text.size();
    auto r = std::from_chars(text.data(), end, out);
    return r.ec == std::errc() && r.ptr == end;
}

bool readWhole(std::string_view text, float& out) {
    return DecimalText::read(text, out);
}

// Whether a process of this id still runs (a temporary file of it may be in use).
bool processRuns(long pid) {
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max() &&
           (::kill(pid_t(pid), 0) == 0 || errno != ESRCH);
}

constexpr int kMaxLinkHops = 40;  // as the kernel's own limit

// The file a path names once its symlinks are followed (a dotfile manager links the
// settings file into a folder of its own), or empty for a loop of links.
std::string followLinks(const std::string& path) {
    fs::path p(path);
    for (int hop = 0; hop < kMaxLinkHops; ++hop) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(p, ec))) return p.string();
        fs::path target = fs::read_symlink(p, ec);
        if (ec) return p.string();
        p = target.is_absolute() ? target : p.parent_path() / target;
    }
    return {};
}

const char* kindOf(mode_t mode) {
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISDIR(mode)) return "a folder";
    return "not a file";
}

}  // namespace

FileSettings::FileSettings(std::string path, Log& log, Trace& trace,
                           std::chrono::milliseconds lockWait)
    : path_(std::move(path)), log_(log), trace_(trace), lockWait_(lockWait) {
    load();
}

std::vector<FileSettings::DroppedLine> FileSettings::parse(std::string_view text, Values& out) {
    std::vector<DroppedLine> dropped;
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t nl = text.find('\n', start);
        std::size_t stop = nl == std::string_view::npos ? text.size() : nl;
        std::string_view line = text.substr(start, stop - start);
        start = stop + 1;
        ++number;
        std::vector<std::string_view> f = fields(line);
        if (f.empty() || f[0].starts_with('#')) continue;
        bool ok = f.size() == 3 && printableKey(f[0]);
        std::variant<float, int> value;
        if (ok && f[1] == "float") {
            float v;
            ok = readWhole(f[2], v);
            value = v;
        } else if (ok && f[1] == "int") {
            int v;
            ok = readWhole(f[2], v);
            value = v;
        } else {
            ok = false;
        }
        if (ok)
            out[std::string(f[0])] = value;
        else
            dropped.push_back({number, std::string(line)});
    }
    return dropped;
}

std::string FileSettings::serialize(const Values& values) {
    std::string text = "# primer settings\n";
    for (const auto& [key, v] : values) {
        if (const float* f = std::get_if<float>(&v))
            text += key + " float " + formatNumber(*f) + "\n";
        else
            text += key + " int " + std::to_string(std::get<int>(v)) + "\n";
    }
    return text;
}

void FileSettings::removeStaleTemporaries() {
    fs::path file(path_);
    std::string prefix = file.filename().string() + kTempMark.data();
    std::error_code ec;
    fs::directory_iterator it(file.has_parent_path() ? file.parent_path() : fs::path("."), ec);
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        // What a version that wrote through one shared name may have left.
        bool shared = name == file.filename().string() + ".tmp";
        if (!shared && !name.starts_with(prefix)) continue;
        // "<file>.tmp.<pid>.<random>"
        long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        std::error_code timeError;
        auto age = fs::file_time_type::clock::now() - fs::last_write_time(it->path(), timeError);
        if (timeError || (!shared && processRuns(pid) && age < kStaleAge))
            continue;  // gone, or in use
        std::error_code removeError;
        if (fs::remove(it->path(), removeError))
            log_.printf("settings: removed %s, left over by an interrupted write",
                        it->path().c_str());
    }
}

std::string FileSettings::keepAside(std::string_view bytes, bool whole) {
    for (int n = 1; n <= kMaxDamagedCopies; ++n) {
        std::string aside = path_ + ".damaged-" + std::to_string(n);
        // O_EXCL: two processes that find the same damage keep two copies, not one torn one.
        int fd = ::open(aside.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            return {};
        }
        bool ok = whole ? ::write(fd, bytes.data(), bytes.size()) == ssize_t(bytes.size())
                        : std::rename(path_.c_str(), aside.c_str()) == 0;
        ::close(fd);
        if (ok) return aside;
        ::unlink(aside.c_str());
        return {};
    }
    return {};
}

void FileSettings::damaged(const std::string& why, std::string_view bytes, bool whole) {
    std::string aside = bytes.empty() ? std::string() : keepAside(bytes, whole);
    std::string kept = bytes.empty()   ? "nothing to keep"
                       : aside.empty() ? "no copy kept"
                                       : "the file as it was is kept as " + aside;
    log_.printf("settings file %s %s; %s", path_.c_str(), why.c_str(), kept.c_str());
}

bool FileSettings::usableFile() {
    std::string given = path_;
    path_ = followLinks(given);
    const char* refused = path_.empty() ? "a loop of symbolic links" : nullptr;
    struct stat st {};
    if (!refused && ::stat(path_.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        refused = kindOf(st.st_mode);
    if (!refused) return true;
    log_.warn("settings file " + given + " is " + refused +
              ", not a regular file: settings kept in memory for this run");
    path_.clear();
    return false;
}

FileSettings::Read FileSettings::readFile(std::string& bytes, int& error) const {
    error = 0;
    // O_NONBLOCK: should a FIFO take the file's place after all, the open does not wait.
    int fd = ::open(path_.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return error == ENOENT ? Read::missing : Read::failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        error = errno;
    else if (!S_ISREG(st.st_mode))
        error = EINVAL;
    if (error) {
        ::close(fd);
        return Read::failed;
    }
    // One byte more than the bound tells a file that is too large.
    char buf[8192];
    ssize_t n = 0;
    while (bytes.size() <= kMaxBytes && (n = ::read(fd, buf, sizeof buf)) > 0)
        bytes.append(buf, std::size_t(n));
    if (n < 0) error = errno;
    ::close(fd);
    if (error) return Read::failed;
    return bytes.size() > kMaxBytes ? Read::tooLarge : Read::ok;
}

void FileSettings::load() {
    if (path_.empty() || !usableFile()) return;
    removeStaleTemporaries();
    std::string bytes;
    int error = 0;
    switch (readFile(bytes, error)) {
        case Read::missing:
            return;  // a first run: no file yet
        case Read::failed:
            log_.printf("settings file %s unreadable (%s), starting with defaults", path_.c_str(),
                        std::strerror(error));
            return;
        case Read::tooLarge:
            damaged("is larger than " + std::to_string(kMaxBytes / 1024) +
                        " KiB, not read: starting with defaults",
                    bytes, false);
            save();
            return;
        case Read::ok:
            break;
    }
    if (bytes.empty()) {
        // A store always writes its header line: this is an interrupted write.
        damaged("is empty: starting with defaults", bytes, true);
        return;
    }
    std::vector<DroppedLine> dropped = parse(bytes, values_);
    if (dropped.empty()) return;
    for (std::size_t i = 0; i < dropped.size() && i < kDroppedLinesLogged; ++i)
        log_.printf("settings file %s: line %d dropped: \"%s\"", path_.c_str(), dropped[i].number,
                    printable(dropped[i].text).c_str());
    if (dropped.size() > kDroppedLinesLogged)
        log_.printf("settings file %s: %zu more lines dropped", path_.c_str(),
                    dropped.size() - kDroppedLinesLogged);
    damaged("is damaged: " + std::to_string(values_.size()) + " keys kept, " +
                std::to_string(dropped.size()) + " lines dropped",
            bytes, true);
    save();  // the readable lines, whole again on disk
}

void FileSettings::save() {
    if (path_.empty()) return;
    FileLock lock(path_ + ".lock", lockWait_);
    if (!lock.held())
        log_.printf("settings file %s not locked (%s): writing without the lock", path_.c_str(),
                    lock.why().c_str());
    // What another process wrote since this store read the file stays; this store's own
    // keys since its last write go over it.
    Values merged = values_;
    std::string bytes;
    int readError = 0;
    bool read = readFile(bytes, readError) == Read::ok;
    if (read) {
        Values onDisk;
        (void)parse(bytes, onDisk);  // a damaged line was reported when the store opened
        for (auto& [key, value] : onDisk) merged[key] = value;
        for (const std::string& key : unsaved_) merged[key] = values_.at(key);
    }
    std::string text = serialize(merged);
    if (read && text == bytes) {
        // The file already holds these very bytes (a launch setting what the last run
        // left): replacing it, and waiting for the disk, would change nothing.
        values_ = std::move(merged);
        unsaved_.clear();
        return;
    }
    if (text.size() > kMaxBytes) {
        log_.printf(
            "settings not saved to %s: %zu bytes would pass the %zu KiB a store reads; "
            "the file keeps what it held",
            path_.c_str(), text.size(), kMaxBytes / 1024);
        return;
    }
    std::string tmp = path_ + std::string(kTempMark) + std::to_string(::getpid()) + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    bool ok = fd >= 0;
    if (ok) ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    if (ok) ok = ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (ok) ok = std::rename(tmp.c_str(), path_.c_str()) == 0;
    if (!ok) {
        int error = errno;
        log_.printf("settings not saved to %s: %s", path_.c_str(), std::strerror(error));
        if (fd >= 0) ::unlink(tmp.c_str());
        return;
    }
    values_ = std::move(merged);
    unsaved_.clear();
}

float FileSettings::floatOf(const Values& values, const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return 0;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    return float(std::get<int>(it->second));
}

int FileSettings::intOf(const Values& values, const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return 0;
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    float f = std::get<float>(it->second);
    if (std::isnan(f)) return 0;
    // Compared as doubles: every int is exact there, and INT_MAX as a float is not.
    if (double(f) >= double(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (double(f) <= double(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return int(f);
}

float FileSettings::getFloat(const std::string& key) const {
    return floatOf(values_, key);
}

int FileSettings::getInt(const std::string& key) const {
    return intOf(values_, key);
}

void FileSettings::setFloat(const std::string& key, float value) {
    values_[key] = value;
    unsaved_.insert(key);
    trace_.event("settings", "set " + key + " " + formatNumber(value));
    if (batchDepth_ == 0) save();
}

void FileSettings::setInt(const std::string& key, int value) {
    values_[key] = value;
    unsaved_.insert(key);
    trace_.event("settings", "set " + key + " " + std::to_string(value));
    if (batchDepth_ == 0) save();
}

void FileSettings::endBatch() {
    if (batchDepth_ > 0 && --batchDepth_ == 0 && !unsaved_.empty()) save();
}

}  // namespace engine
