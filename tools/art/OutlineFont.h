#pragma once

#include <memory>
#include <string>
#include <vector>

#include "tools/art/Path.h"

namespace tools {

// Lettering from a font file's glyph outlines (through FreeType), for the words drawn into
// the demo pictures. Outlines are taken unhinted in the font's own units and scaled here,
// so one font file always gives the same shapes, and so the same pictures, byte for byte.
class OutlineFont {
  public:
    // The face whose family name is `family` ("Noto Sans CJK SC"), searched among the faces
    // of a font file or collection; null, with the reason in `error`, if there is none.
    static std::unique_ptr<OutlineFont> load(std::vector<unsigned char> bytes,
                                             const std::string& family, std::string& error);
    static std::unique_ptr<OutlineFont> loadFile(const std::string& path, const std::string& family,
                                                 std::string& error);
    ~OutlineFont();
    OutlineFont(const OutlineFont&) = delete;
    OutlineFont& operator=(const OutlineFont&) = delete;

    // The UTF-8 text as one shape, `size` pixels to the em, the left end of its baseline at
    // `origin`. Characters the face lacks are left out (their advance is kept).
    Path text(const std::string& utf8, Point origin, float size) const;
    // The advance of the whole text at `size`.
    float width(const std::string& utf8, float size) const;

  private:
    struct Face;
    explicit OutlineFont(std::unique_ptr<Face> face);
    std::unique_ptr<Face> face_;
};

}  // namespace tools
