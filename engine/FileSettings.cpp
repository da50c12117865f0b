/*
 * Keeps typed settings in a map and mirrors them to a text file. The constructor loads the file,
 * the getters read only the map, and each setter updates the map, emits a trace event and has the
 * whole file rewritten. parse() and serialize() are the two directions of one line format. A
 * failed save is logged and leaves the new value in memory.
 */
#include "engine/FileSettings.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/Format.h"

namespace engine {

FileSettings::FileSettings(std::string path, Log& log, Trace& trace)
    : path_(std::move(path)), log_(log), trace_(trace) {
    load();
}

// All or nothing: values gather in a local map and reach `out` only once the whole text has
// parsed, so one bad line leaves `out` as it was. A repeated key keeps its last value.
bool FileSettings::parse(const std::string& text,
                         std::map<std::string, std::variant<float, int>>& out) {
    std::istringstream in(text);
    std::string line;
    std::map<std::string, std::variant<float, int>> values;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string key, type, value, extra;
        // Exactly three fields: `volume float 0.5` passes, while a missing value or a fourth word
        // is refused.
        if (!(fields >> key >> type >> value) || (fields >> extra)) return false;
        const char* b = value.data();
        const char* e = b + value.size();
        if (type == "float") {
            float f;
            auto r = std::from_chars(b, e, f);
            if (r.ec != std::errc() || r.ptr != e) return false;
            values[key] = f;
        } else if (type == "int") {
            int i;
            auto r = std::from_chars(b, e, i);
            // The number must fill the field and fit the type: `2.5` marked int stops at the
            // point, and a value beyond int yields an error code.
            if (r.ec != std::errc() || r.ptr != e) return false;
            values[key] = i;
        } else {
            return false;
        }
    }
    out = std::move(values);
    return true;
}

std::string FileSettings::serialize(const std::map<std::string, std::variant<float, int>>& values) {
    std::string text = "# primer settings\n";
    for (const auto& [key, v] : values) {
        if (const float* f = std::get_if<float>(&v))
            text += key + " float " + formatNumber(*f) + "\n";
        else
            text += key + " int " + std::to_string(std::get<int>(v)) + "\n";
    }
    return text;
}

void FileSettings::load() {
    if (path_.empty()) return;
    std::ifstream in(path_, std::ios::binary);
    if (!in) return;  // a first run: no file yet
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (parse(buffer.str(), values_)) return;
    std::string aside = path_ + ".corrupt";
    // Moved out of the way, so the next save does not overwrite the unreadable content.
    std::rename(path_.c_str(), aside.c_str());
    log_.printf("settings file unreadable, starting with defaults (kept as %s)", aside.c_str());
}

void FileSettings::save() {
    if (path_.empty()) return;
    std::string tmp = path_ + ".tmp";
    std::string text = serialize(values_);
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    bool ok = fd >= 0;
    // A short write counts as a failure. The data is synced before the rename puts it in place, so
    // path_ keeps its previous content until the new text is complete.
    if (ok) ok = ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    if (ok) ok = ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    if (ok) ok = std::rename(tmp.c_str(), path_.c_str()) == 0;
    if (!ok) {
        log_.printf("settings not saved to %s: %s", path_.c_str(), std::strerror(errno));
        ::unlink(tmp.c_str());
    }
}

float FileSettings::getFloat(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    if (const float* f = std::get_if<float>(&it->second)) return *f;
    return float(std::get<int>(it->second));
}

int FileSettings::getInt(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return 0;
    if (const int* i = std::get_if<int>(&it->second)) return *i;
    return int(std::get<float>(it->second));
}

void FileSettings::setFloat(const std::string& key, float value) {
    values_[key] = value;
    trace_.event("settings", "set " + key + " " + formatNumber(value));
    save();
}

void FileSettings::setInt(const std::string& key, int value) {
    values_[key] = value;
    trace_.event("settings", "set " + key + " " + std::to_string(value));
    save();
}

}  // namespace engine
