/*
 * Turns manifest text into checked picture entries and splits picture names into family and frame
 * number. load() opens the file and passes its stream to parse(), which appends an entry once its
 * name, size, kind and description have passed and the name is new. After a failure the entries
 * before the bad line are still in the list, so callers go by the result. frameNumber() and
 * family() cut the name at the same place, found by frameDigits().
 */
#include "tools/ImageManifest.h"

#include "tools/ManifestText.h"

#include <cctype>
#include <charconv>
#include <set>
#include <sstream>

namespace tools {

namespace {

const std::string kPng = ".png";

// A bare ".png" or a name without the extension comes back whole.
std::string stem(const std::string& name) {
    return name.size() > kPng.size() && name.ends_with(kPng)
               ? name.substr(0, name.size() - kPng.size())
               : name;
}

// Position of the frame number's first digit in the stem, or npos.
std::size_t frameDigits(const std::string& s) {
    std::size_t i = s.size();
    while (i > 0 && s[i - 1] >= '0' && s[i - 1] <= '9') --i;
    // The digits count only after a separator that itself has something before it: "dong_5-1"
    // gives 7, while "cloud12" and "-1" give npos.
    if (i == s.size() || i < 2 || (s[i - 1] != '-' && s[i - 1] != '_')) return std::string::npos;
    return i;
}

bool parseSide(const std::string& text, int& value) {
    // from_chars takes no leading blank or plus sign and reports overflow through ec; the end
    // check turns down trailing text such as "12px".
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && value >= 1 &&
           value <= ImageManifest::maxSide;
}

}  // namespace

bool ImageManifest::isPlainPngName(const std::string& name) {
    return isPlainFileName(name, kPng);
}

bool ImageManifest::isKindWord(const std::string& kind) {
    if (kind.empty() || !std::isalpha(static_cast<unsigned char>(kind[0]))) return false;
    for (char c : kind)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

int ImageManifest::frameNumber(const std::string& name) {
    std::string s = stem(name);
    std::size_t i = frameDigits(s);
    if (i == std::string::npos) return 0;
    int value = 0;
    // A number too big for int leaves value at 0, the same answer as for no number.
    std::from_chars(s.data() + i, s.data() + s.size(), value);
    return value;
}

std::string ImageManifest::family(const std::string& name) {
    std::string s = stem(name);
    std::size_t i = frameDigits(s);
    // The separator stays in the family: "dong_3_2.png" gives "dong_3_", and "dong_3.png" gives
    // "dong_".
    return i == std::string::npos ? s : s.substr(0, i);
}

bool ImageManifest::parse(std::istream& in, std::string& error) {
    // A second parse replaces the earlier entries instead of adding to them.
    entries_.clear();
    std::set<std::string> seen;
    std::string text;
    for (int lineNo = 1; std::getline(in, text); ++lineNo) {
        std::istringstream fields(text);
        ImageEntry e;
        std::string w, h;
        // Blank lines end here too, and a '#' may have blanks before it. Skipped lines still count
        // in lineNo, so messages match the file.
        if (!(fields >> e.name) || e.name[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        if (!isPlainPngName(e.name)) return fail("not a plain .png file name: " + e.name);
        if (!(fields >> w >> h >> e.kind))
            return fail("expected <name> <width> <height> <kind> <description>");
        if (!parseSide(w, e.width) || !parseSide(h, e.height))
            return fail("size must be whole pixels from 1 to " + std::to_string(maxSide));
        if (!isKindWord(e.kind))
            return fail("kind must be one word of letters and digits: " + e.kind);
        // The rest of the line, inner spaces included. It starts with the blank after the kind and
        // may end in '\r', since parseFile() opens files in binary mode; trim() removes both.
        std::getline(fields, e.description);
        e.description = trim(e.description);
        if (e.description.empty()) return fail("missing description of " + e.name);
        if (!seen.insert(e.name).second) return fail("listed twice: " + e.name);
        e.line = lineNo;
        entries_.push_back(std::move(e));
    }
    return true;
}

bool ImageManifest::load(const std::string& path, std::string& error) {
    return parseFile(path, error,
                     [this](std::istream& in, std::string& e) { return parse(in, e); });
}

}  // namespace tools
