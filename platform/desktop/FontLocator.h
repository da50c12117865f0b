#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/AssetFiles.h"

struct _FcConfig;
struct _FcCharSet;

namespace desktop {

struct FontFace {
    std::string file;  // an asset's name, or a system font's path
    int index = 0;     // face within a collection file
    bool inAssets = false;
    bool operator==(const FontFace&) const = default;
};

// Finds the font file for a name the screens give. First the assets: the name itself, or
// with a usual font extension. Then fontconfig, asked for the name as a family, the
// language zh-cn and the characters of the text, so that a family this machine lacks
// (such as "HiraKakuProN-W3") still gives a face that has the glyphs. A file name is asked
// for by its stem, and a Kai face's file name ("fzkt.TTF") for a free Kai family.
class FontLocator {
  public:
    explicit FontLocator(const engine::AssetFiles& assets);
    ~FontLocator();
    FontLocator(const FontLocator&) = delete;
    FontLocator& operator=(const FontLocator&) = delete;

    std::optional<FontFace> find(const std::string& name, const std::string& text);

    // The code points of UTF-8 text, line breaks and other controls left out; a malformed
    // byte is skipped.
    static std::vector<char32_t> codePoints(const std::string& text);
    // Bytes of the UTF-8 sequence at text[at] as SDL_ttf reads it, or 0 for a malformed byte.
    static std::size_t sequenceAt(const std::string& text, std::size_t at);
    // The family fontconfig is asked for in place of a font name.
    static std::string familyFor(const std::string& name);

  private:
    struct Match {
        FontFace face;
        _FcCharSet* coverage;
    };
    std::optional<FontFace> fromAssets(const std::string& name) const;
    std::optional<FontFace> fromFontconfig(const std::string& name,
                                           const std::vector<char32_t>& chars);

    const engine::AssetFiles& assets_;
    _FcConfig* config_;
    // Earlier answers by name; one is reused when it covers the new text.
    std::map<std::string, std::vector<Match>> matches_;
};

}  // namespace desktop
