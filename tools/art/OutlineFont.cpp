/*
 * Reads glyph outlines through FreeType and builds one filled shape, or a total advance, from a
 * UTF-8 string. Loading picks a scalable face by family name and keeps the library, the face and
 * the font bytes together in one owner. Drawing decodes the text into code points, loads the
 * glyphs in font units, lets FreeType call the four outline functions with a Walk as their user
 * data, and then sorts the contours into edges and holes.
 */
#include "tools/art/OutlineFont.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <fstream>
#include <iterator>

namespace tools {

// The destructor body runs before the members are destroyed, so the face and the library are
// closed while bytes still exists, and the face goes before the library it belongs to. Null
// handles are skipped, which lets load return early at any step.
struct OutlineFont::Face {
    std::vector<unsigned char> bytes;  // FreeType reads the face from them for its life
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    ~Face() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
};

namespace {

// The code points of UTF-8 text; a malformed byte stands for itself.
std::vector<char32_t> codePoints(const std::string& s) {
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte tells how many bytes follow, and the shifted mask keeps its payload bits.
        // For C3 A9, extra is 1, C3 & 1F is 3, and 3 << 6 joined with 29 gives E9, all in hex.
        int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        char32_t cp = extra ? c & (0x3F >> extra) : c;
        // A sequence cut off by the end of the string falls back to its lead byte alone, so the
        // loop below does not read past the end.
        if (i + std::size_t(extra) >= s.size()) extra = 0, cp = c;
        for (int k = 1; k <= extra; ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += std::size_t(extra) + 1;
    }
    return out;
}

// One glyph's contours, built through FreeType's outline walk: each contour a path of its
// own, so that it can be told apart as an outer edge or a hole afterwards.
struct Walk {
    float scale;
    Point origin;
    std::vector<Path> contours;
    Point at(const FT_Vector* v) const {
        // Font units have y pointing up and the picture has it pointing down, hence the minus.
        return {origin.x + float(v->x) * scale, origin.y - float(v->y) * scale};
    }
};

// Returning 0 tells FreeType to go on with the walk. Each call starts a new Path, so contour k of
// the walk matches contour k of the outline.
int moveTo(const FT_Vector* to, void* user) {
    Walk& w = *static_cast<Walk*>(user);
    w.contours.emplace_back().moveTo(w.at(to));
    return 0;
}
int lineTo(const FT_Vector* to, void* user) {
    Walk& w = *static_cast<Walk*>(user);
    w.contours.back().lineTo(w.at(to));
    return 0;
}
int conicTo(const FT_Vector* control, const FT_Vector* to, void* user) {
    Walk& w = *static_cast<Walk*>(user);
    w.contours.back().quadTo(w.at(control), w.at(to));
    return 0;
}
int cubicTo(const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
    Walk& w = *static_cast<Walk*>(user);
    w.contours.back().cubicTo(w.at(c1), w.at(c2), w.at(to));
    return 0;
}

// Twice the signed area of contour k of the outline, in font units (y up).
double signedArea(const FT_Outline& o, int k) {
    // FreeType stores the index of each contour's last point, so a contour begins one past the end
    // of the one before.
    int first = k == 0 ? 0 : o.contours[k - 1] + 1, last = o.contours[k];
    double sum = 0;
    for (int i = first; i <= last; ++i) {
        const FT_Vector& a = o.points[i];
        const FT_Vector& b = o.points[i == last ? first : i + 1];
        sum += double(a.x) * double(b.y) - double(b.x) * double(a.y);
    }
    return sum;
}

}  // namespace

OutlineFont::OutlineFont(std::unique_ptr<Face> face) : face_(std::move(face)) {}
OutlineFont::~OutlineFont() = default;

std::unique_ptr<OutlineFont> OutlineFont::load(std::vector<unsigned char> bytes,
                                               const std::string& family, std::string& error) {
    auto f = std::make_unique<Face>();
    f->bytes = std::move(bytes);
    if (FT_Init_FreeType(&f->library) != 0) {
        error = "FreeType would not start";
        return nullptr;
    }
    // The real number of faces is known once the first one is open, so the loop starts with 1 and
    // corrects its limit from there.
    FT_Long faces = 1;
    for (FT_Long i = 0; i < faces; ++i) {
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(f->library, f->bytes.data(), FT_Long(f->bytes.size()), i, &face) !=
            0) {
            error = "not a font file FreeType can read";
            return nullptr;
        }
        faces = face->num_faces;
        if (face->family_name && family == face->family_name && FT_IS_SCALABLE(face)) {
            f->face = face;
            return std::unique_ptr<OutlineFont>(new OutlineFont(std::move(f)));
        }
        FT_Done_Face(face);
    }
    error = "no face of the family \"" + family + "\" in it";
    return nullptr;
}

std::unique_ptr<OutlineFont> OutlineFont::loadFile(const std::string& path,
                                                   const std::string& family, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return nullptr;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    auto font = load(std::move(bytes), family, error);
    if (!font) error = path + ": " + error;
    return font;
}

Path OutlineFont::text(const std::string& utf8, Point origin, float size) const {
    FT_Face face = face_->face;
    // Pixels per font unit: 32 pixels with 1000 units to the em give 0.032, so an advance of 500
    // units moves the pen by 16 pixels.
    const float scale = size / float(face->units_per_EM);
    FT_Outline_Funcs funcs{moveTo, lineTo, conicTo, cubicTo, 0, 0};
    Path all;
    Point pen = origin;
    for (char32_t cp : codePoints(utf8)) {
        FT_UInt index = FT_Get_Char_Index(face, FT_ULong(cp));
        if (index == 0 || FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) != 0)
            continue;
        FT_GlyphSlot g = face->glyph;
        if (g->format == FT_GLYPH_FORMAT_OUTLINE) {
            Walk walk{scale, pen, {}};
            FT_Outline_Decompose(&g->outline, &funcs, &walk);
            // Contours that turn the way the face fills are edges; the others are holes.
            bool fillsClockwise =
                FT_Outline_Get_Orientation(&g->outline) == FT_ORIENTATION_TRUETYPE;
            for (std::size_t k = 0; k < walk.contours.size(); ++k) {
                Path& c = walk.contours[k].close();
                // The direction has to come from FreeType's own points, because close() has just
                // turned the Path's contour to the common direction. With y up, a negative area
                // means clockwise.
                bool clockwise = signedArea(g->outline, int(k)) < 0;
                if (clockwise == fillsClockwise)
                    all.add(c);
                else
                    all.addHole(c);
            }
        }
        // The pen moves by the glyph's own advance, without kerning between pairs, and also after
        // a glyph that has no contours.
        pen.x += float(g->advance.x) * scale;
    }
    return all;
}

float OutlineFont::width(const std::string& utf8, float size) const {
    FT_Face face = face_->face;
    float units = 0;
    for (char32_t cp : codePoints(utf8)) {
        FT_UInt index = FT_Get_Char_Index(face, FT_ULong(cp));
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING) == 0)
            units += float(face->glyph->advance.x);
    }
    return units * size / float(face->units_per_EM);
}

}  // namespace tools
