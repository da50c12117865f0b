/*
 * Parses the input, checks the number of each dropped line against a count made here, then sends
 * the values through serialize and a second parse and compares them key by key. Last, each value
 * goes into a store and is read back as both types.
 */
#include <cmath>
#include <cstring>

#include "engine/store/FileSettings.h"
#include "engine/base/Log.h"
#include "fuzz/FuzzEntries.h"

namespace fuzz {

namespace {

class NullLog : public engine::Log {
  public:
    void write(std::string_view) override {}
};

bool sameValue(const std::variant<float, int>& a, const std::variant<float, int>& b) {
    if (a.index() != b.index()) return false;
    if (const float* f = std::get_if<float>(&a)) {
        float g = std::get<float>(b);
        // Bytes are compared because == calls 0.0 and -0.0 equal; NaN never equals itself, so two
        // NaNs match whatever their bits.
        return std::isnan(*f) ? std::isnan(g) : std::memcmp(f, &g, sizeof g) == 0;
    }
    return a == b;
}

}  // namespace

// Every line is either read or dropped, and what was read survives a write and a new read
// unchanged; any value reads as an int and a float without undefined behaviour.
bool settingsFile(std::string_view bytes) {
    engine::FileSettings::Values values;
    auto dropped = engine::FileSettings::parse(bytes, values);
    int lines = 0;
    for (char c : bytes) lines += c == '\n';
    // A last line without its newline counts too: "a\nb" gives 1 + 1 = 2, "a\n" gives 1, empty
    // input 0.
    lines += !bytes.empty() && bytes.back() != '\n';
    for (const auto& d : dropped)
        if (d.number < 1 || d.number > lines || d.text.find('\n') != std::string::npos)
            return false;

    engine::FileSettings::Values again;
    if (!engine::FileSettings::parse(engine::FileSettings::serialize(values), again).empty() ||
        again.size() != values.size())
        return false;
    // With the sizes equal, finding every key here means neither side has an extra one.
    for (const auto& [key, value] : values)
        if (!again.count(key) || !sameValue(value, again.at(key))) return false;

    NullLog log;
    engine::NullTrace trace;
    engine::FileSettings store("", log, trace);
    for (const auto& [key, value] : values) {
        if (const float* f = std::get_if<float>(&value))
            store.setFloat(key, *f);
        else
            store.setInt(key, std::get<int>(value));
        float f = store.getFloat(key);
        int i = store.getInt(key);
        if (std::isnan(f) && i != 0) return false;
    }
    return true;
}

}  // namespace fuzz
