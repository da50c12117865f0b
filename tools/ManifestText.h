#pragma once

#include <fstream>
#include <string>

namespace tools {

// Manifest names become file names in the output folder: only a plain name with the given
// extension is accepted, so no entry can point outside that folder.
inline bool isPlainFileName(const std::string& name, const std::string& extension) {
    if (name.size() <= extension.size() || !name.ends_with(extension) || name[0] == '.')
        return false;
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-' || c == '.';
        if (!ok) return false;
    }
    return true;
}

inline std::string trim(const std::string& s, const char* blanks = " \t\r\n") {
    auto b = s.find_first_not_of(blanks);
    if (b == std::string::npos) return "";
    return s.substr(b, s.find_last_not_of(blanks) - b + 1);
}

// Opens path and hands the stream to parse(stream, error); errors then name the file.
template <class Parse>
bool parseFile(const std::string& path, std::string& error, Parse parse) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read " + path;
        return false;
    }
    if (parse(in, error)) return true;
    error = path + ": " + error;
    return false;
}

}  // namespace tools
