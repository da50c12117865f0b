/*
 * Resolves a font name and the text to be drawn to a font file, trying the app's assets before the
 * system's fonts. find() decodes the text to code points only when the assets give nothing, then
 * builds a fontconfig query from the name's family, a language and those characters. Answers from
 * fontconfig are kept per name with the characters their font covers, so a later text can skip the
 * query if an earlier face has all its glyphs.
 */
#include "platform/desktop/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>

#include "engine/services/FontFiles.h"

namespace desktop {

std::string FontLocator::familyFor(const std::string& name) {
    auto lowered = [](std::string text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        return text;
    };
    // The stem keeps the caller's letter case, since only the comparisons use lowered text. A name
    // that is nothing but an extension stays whole.
    std::string stem = name;
    const std::string lower = lowered(name);
    for (const char* ext : {".ttf", ".otf", ".ttc"})
        if (lower.size() > 4 && lower.ends_with(ext)) stem.resize(stem.size() - 4);
    // Kai-style faces that the app's fonts name; a machine rarely has them, but often a
    // free Kai face.
    for (const char* kai : {"fzkt", "kaiti", "stkaiti", "simkai"})
        if (lowered(stem) == kai) return "AR PL UKai CN";
    return stem;
}

FontLocator::FontLocator(const engine::AssetFiles& assets)
    : assets_(assets), config_(FcInitLoadConfigAndFonts()) {}

// Each coverage set is a reference held by the cache, so it is given back here, once per stored
// match.
FontLocator::~FontLocator() {
    for (auto& [name, list] : matches_)
        for (auto& m : list) FcCharSetDestroy(m.coverage);
    if (config_) FcConfigDestroy(config_);
}

std::size_t FontLocator::sequenceAt(const std::string& text, std::size_t at) {
    auto c = static_cast<unsigned char>(text[at]);
    std::size_t len = c < 0x80         ? 1
                      : (c >> 5) == 6  ? 2
                      : (c >> 4) == 14 ? 3
                      : (c >> 3) == 30 ? 4
                                       : 0;
    // Checked before the loop below, so a sequence cut off by the end of the text is never read
    // past it.
    if (len == 0 || at + len > text.size()) return 0;
    for (std::size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(text[at + k]) & 0xC0) != 0x80) return 0;
    return len;
}

std::vector<char32_t> FontLocator::codePoints(const std::string& text) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t len = sequenceAt(text, i);
        if (len == 0) {
            ++i;
            continue;
        }
        auto c = static_cast<unsigned char>(text[i]);
        // The shift leaves the lead byte's payload bits: for E4 B8 AD, len is 3, the mask 0x0F
        // gives 4, and the two 6-bit steps make 0x138, then 0x4E2D.
        char32_t cp = len == 1 ? c : c & (0x7F >> len);
        for (std::size_t k = 1; k < len; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (cp >= 0x20 && cp != 0x7F) out.push_back(cp);
        i += len;
    }
    return out;
}

std::optional<FontFace> FontLocator::find(const std::string& name, const std::string& text) {
    if (auto face = fromAssets(name)) return face;
    return fromFontconfig(name, codePoints(text));
}

std::optional<FontFace> FontLocator::fromAssets(const std::string& name) const {
    for (const std::string& file : engine::fontFileNames(name))
        if (assets_.exists(file)) return FontFace{file, 0, true};
    return std::nullopt;
}

std::optional<FontFace> FontLocator::fromFontconfig(const std::string& name,
                                                    const std::vector<char32_t>& chars) {
    // Without a configuration only the assets can answer.
    if (!config_) return std::nullopt;
    FcCharSet* need = FcCharSetCreate();
    for (char32_t c : chars) FcCharSetAddChar(need, FcChar32(c));
    for (const Match& m : matches_[name]) {
        // Zero means no needed character is missing from that face; a text without printable
        // characters therefore takes the first face kept.
        if (FcCharSetSubtractCount(need, m.coverage) == 0) {
            FcCharSetDestroy(need);
            return m.face;
        }
    }

    FcPattern* pattern = FcPatternCreate();
    if (std::string family = familyFor(name); !family.empty())
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcLangSet* lang = FcLangSetCreate();
    FcLangSetAdd(lang, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddLangSet(pattern, FC_LANG, lang);
    FcLangSetDestroy(lang);
    FcPatternAddCharSet(pattern, FC_CHARSET, need);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // FcFontMatch expects both substitutions first: the configuration's rules, then defaults for
    // what is still unset.
    FcConfigSubstitute(config_, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config_, pattern, &result);
    FcPatternDestroy(pattern);

    std::optional<FontFace> face;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        // The path belongs to `match`, so it is copied into the face before the pattern is
        // destroyed.
        face = FontFace{reinterpret_cast<const char*>(file), index};
        FcCharSet* coverage = nullptr;
        // The copy takes a reference of its own, which outlives `match`. A face without a
        // character set is returned but not kept.
        if (FcPatternGetCharSet(match, FC_CHARSET, 0, &coverage) == FcResultMatch)
            matches_[name].push_back({*face, FcCharSetCopy(coverage)});
    }
    if (match) FcPatternDestroy(match);
    FcCharSetDestroy(need);
    return face;
}

}  // namespace desktop
