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
#include "engine/base/Format.h"
#include "engine/base/Printable.h"
#include "engine/store/FileLock.h"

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

// Writes all of `text`, or returns the error that stopped it: after a short write (a disk
// nearly full) the next write tells why.
int writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return errno;
        if (n == 0) return EIO;
        text.remove_prefix(std::size_t(n));
    }
    return 0;
}

}  // namespace

FileSettings::FileSettings(std::string path, Log& log, Trace& trace,
                           std::chrono::milliseconds lockWait, Writes writes)
    : path_(std::move(path)), log_(log), trace_(trace), lockWait_(lockWait) {
    load();  // what opening writes (a damaged file made whole) is done before it returns
    threaded_ = writes == Writes::onThread && !path_.empty();
    if (threaded_) writer_ = std::thread([this] { writerLoop(); });
}

FileSettings::~FileSettings() {
    if (!threaded_) return;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    writer_.join();  // the loop writes what is queued before it ends
    collect();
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
    if (!refused && ::stat(path_.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) refused = kindOf(st.st_mode);
    } else if (!refused) {
        // No file yet: its folder must be there for the first write.
        fs::path folder = fs::path(path_).parent_path();
        if (folder.empty()) folder = ".";
        struct stat fst {};
        int error = ::stat(folder.c_str(), &fst) != 0 ? errno : S_ISDIR(fst.st_mode) ? 0 : ENOTDIR;
        if (error) {
            log_.warn("settings file " + given + ": no folder " + folder.string() + " (" +
                      std::strerror(error) + "): settings kept in memory for this run");
            path_.clear();
            return false;
        }
    }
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
    Job job{values_, unsaved_, sets_};
    if (!threaded_) {
        settle(job, write(job));
        return;
    }
    {
        std::lock_guard<std::mutex> lock(mutex_);
        if (pending_) {
            // Not begun yet: this later state takes its place, with every key both set.
            job.keys.insert(pending_->keys.begin(), pending_->keys.end());
        }
        pending_ = std::move(job);
    }
    wake_.notify_one();
}

FileSettings::Outcome FileSettings::write(const Job& job) const {
    Outcome out;
    FileLock lock(path_ + ".lock", lockWait_, path_);
    if (!lock.held())
        out.lockLine =
            "settings file " + path_ + " not locked (" + lock.why() + "): writing without the lock";
    // What another process wrote since this store read the file stays; this store's own
    // keys since its last write go over it.
    out.merged = job.values;
    std::string bytes;
    int readError = 0;
    bool read = readFile(bytes, readError) == Read::ok;
    if (read) {
        Values onDisk;
        (void)parse(bytes, onDisk);  // a damaged line was reported when the store opened
        for (auto& [key, value] : onDisk) out.merged[key] = value;
        for (const std::string& key : job.keys) out.merged[key] = job.values.at(key);
    }
    std::string text = serialize(out.merged);
    if (read && text == bytes) {
        // The file already holds these very bytes (a launch setting what the last run
        // left): replacing it, and waiting for the disk, would change nothing.
        out.reached = true;
        return out;
    }
    if (text.size() > kMaxBytes) {
        out.failureLine = "settings not saved to " + path_ + ": " + std::to_string(text.size()) +
                          " bytes would pass the " + std::to_string(kMaxBytes / 1024) +
                          " KiB a store reads; the file keeps what it held";
        return out;
    }
    std::string tmp = path_ + std::string(kTempMark) + std::to_string(::getpid()) + ".XXXXXX";
    int fd = ::mkstemp(tmp.data());
    int error = fd < 0 ? errno : 0;
    if (!error) error = writeAll(fd, text);
    if (!error && ::fsync(fd) != 0) error = errno;
    if (fd >= 0 && ::close(fd) != 0 && !error) error = errno;
    if (!error && std::rename(tmp.c_str(), path_.c_str()) != 0) error = errno;
    if (error) {
        out.failureLine = "settings not saved to " + path_ + ": " + std::strerror(error);
        if (fd >= 0) ::unlink(tmp.c_str());
        return out;
    }
    out.reached = true;
    return out;
}

void FileSettings::settle(const Job& job, Outcome outcome) {
    if (!outcome.lockLine.empty()) log_.write(outcome.lockLine);
    if (!outcome.failureLine.empty()) {
        // The first failure of a run is for whoever runs the app (a window without a trace
        // shows warnings only); the later ones for the log.
        if (!failureWarned_)
            log_.warn(outcome.failureLine);
        else
            log_.write(outcome.failureLine);
        failureWarned_ = true;
    }
    if (!outcome.reached) return;  // the job's keys stay unsaved, for the next write
    // The file now holds `merged`: keys set since the job keep this store's value.
    auto setSince = [&](const std::string& key) {
        auto it = setAt_.find(key);
        return it != setAt_.end() && it->second > job.asOf;
    };
    for (auto& [key, value] : outcome.merged)
        if (!setSince(key)) values_[key] = value;
    for (const std::string& key : job.keys)
        if (!setSince(key)) unsaved_.erase(key);
}

void FileSettings::writerLoop() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [&] { return pending_ || stopping_; });
        if (!pending_) return;  // stopping, and nothing left to write
        Job job = std::move(*pending_);
        pending_.reset();
        busy_ = true;
        lock.unlock();
        Outcome outcome = write(job);
        lock.lock();
        busy_ = false;
        done_.emplace_back(std::move(job), std::move(outcome));
        idle_.notify_all();
    }
}

void FileSettings::collect() {
    if (!threaded_) return;
    std::vector<std::pair<Job, Outcome>> done;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        done.swap(done_);
    }
    for (auto& [job, outcome] : done) settle(job, std::move(outcome));
}

void FileSettings::flush() {
    if (threaded_) {
        std::unique_lock<std::mutex> lock(mutex_);
        idle_.wait(lock, [&] { return !pending_ && !busy_; });
    }
    collect();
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
    collect();
    values_[key] = value;
    unsaved_.insert(key);
    setAt_[key] = ++sets_;
    trace_.event("settings", "set " + key + " " + formatNumber(value));
    if (batchDepth_ == 0) save();
}

void FileSettings::setInt(const std::string& key, int value) {
    collect();
    values_[key] = value;
    unsaved_.insert(key);
    setAt_[key] = ++sets_;
    trace_.event("settings", "set " + key + " " + std::to_string(value));
    if (batchDepth_ == 0) save();
}

void FileSettings::endBatch() {
    collect();
    if (batchDepth_ > 0 && --batchDepth_ == 0 && !unsaved_.empty()) save();
}

}  // namespace engine
