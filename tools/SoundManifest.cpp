/*
 * Turns a text manifest of sounds into checked entries and stops at the first bad line. Each line
 * that is neither blank nor a comment is cut at its first two bars, its recipe is split into
 * words, and the first word picks the checker for the rest. A checker answers with an empty string
 * for success or with a reason, which parse puts behind the line number in error. Loading from a
 * path hands the stream to the same parse.
 */
#include "tools/SoundManifest.h"

#include <charconv>
#include <regex>
#include <set>
#include <sstream>

#include "tools/ManifestText.h"

namespace tools {

namespace {

std::vector<std::string> words(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string w; in >> w;) out.push_back(w);
    return out;
}

// Returns "" or what is wrong with the recipe.
std::string checkSox(const std::vector<std::string>& args) {
    // The whole word has to match, so a slash or a quote anywhere in it refuses the recipe.
    static const std::regex word(R"([A-Za-z0-9.:%+-]+)");
    // The only sox effects that read or write a file of their own.
    static const std::set<std::string> fileEffects = {"noiseprof", "noisered"};
    if (args.empty() || args[0] != "synth") return "a sox recipe starts with synth";
    for (const auto& a : args) {
        if (!std::regex_match(a, word)) return "not a plain sox word: " + a;
        if (fileEffects.count(a)) return "sox effect not allowed here: " + a;
    }
    return "";
}

std::string checkTune(const std::vector<std::string>& args) {
    static const std::set<std::string> waves = {"sine",      "square", "triangle", "sawtooth",
                                                "trapezium", "exp",    "pluck"};
    static const std::regex note(R"([A-G][#b]?[0-8]|-)");
    if (args.size() < 3) return "a tune needs <seconds> <wave> <notes...>";
    double seconds = 0;
    // from_chars stops at the first character that is no part of the number, so end has to reach
    // the end of the word: "0.5s" stops at the s and is refused.
    auto [end, ec] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), seconds);
    if (ec != std::errc() || end != args[0].data() + args[0].size() || seconds <= 0 || seconds > 5)
        return "note length must be a number of seconds up to 5: " + args[0];
    if (!waves.count(args[1])) return "unknown wave: " + args[1];
    for (std::size_t i = 2; i < args.size(); ++i)
        if (!std::regex_match(args[i], note)) return "not a note: " + args[i];
    return "";
}

std::string checkRecite(const std::vector<std::string>& args) {
    // At most four digits, so the largest index is 9999 and SoundEntry::passage can convert it
    // without overflowing an int.
    static const std::regex index(R"([0-9]{1,4})");
    if (args.size() != 1 || !std::regex_match(args[0], index))
        return "recite takes one passage index";
    return "";
}

}  // namespace

bool SoundManifest::parse(std::istream& in, std::string& error) {
    // A failed parse leaves the entries accepted before the bad line in place, so the result has
    // to be looked at before the entries are used.
    entries_.clear();
    std::set<std::string> seen;
    std::string text;
    for (int lineNo = 1; std::getline(in, text); ++lineNo) {
        std::string body = trim(text, " \t\r");
        if (body.empty() || body[0] == '#') continue;
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(lineNo) + ": " + why;
            return false;
        };
        auto bar1 = body.find('|');
        // A missing first bar passes its npos on to bar2, so the one test below catches both
        // cases.
        auto bar2 = bar1 == std::string::npos ? bar1 : body.find('|', bar1 + 1);
        if (bar2 == std::string::npos) return fail("expected <name> | <recipe> | <description>");
        SoundEntry e;
        e.name = trim(body.substr(0, bar1));
        auto recipe = words(body.substr(bar1 + 1, bar2 - bar1 - 1));
        // Runs to the end of the line, so a description may itself contain bars.
        e.description = trim(body.substr(bar2 + 1));
        e.line = lineNo;
        if (!isPlainFileName(e.name, ".ogg")) return fail("not a plain .ogg file name: " + e.name);
        if (e.description.empty()) return fail("missing description of " + e.name);
        if (recipe.empty()) return fail("missing recipe of " + e.name);
        std::string kind = recipe[0];
        e.args.assign(recipe.begin() + 1, recipe.end());
        std::string problem;
        if (kind == "sox") {
            e.recipe = SoundEntry::Recipe::Sox;
            problem = checkSox(e.args);
        } else if (kind == "tune") {
            e.recipe = SoundEntry::Recipe::Tune;
            problem = checkTune(e.args);
        } else if (kind == "recite") {
            e.recipe = SoundEntry::Recipe::Recite;
            problem = checkRecite(e.args);
        } else {
            problem = "unknown recipe: " + kind;
        }
        if (!problem.empty()) return fail(e.name + ": " + problem);
        if (!seen.insert(e.name).second) return fail("listed twice: " + e.name);
        entries_.push_back(std::move(e));
    }
    return true;
}

bool SoundManifest::load(const std::string& path, std::string& error) {
    return parseFile(path, error,
                     [this](std::istream& in, std::string& e) { return parse(in, e); });
}

}  // namespace tools
