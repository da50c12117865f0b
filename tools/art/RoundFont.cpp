/*
 * Turns a string into one shape by reading the bitmap font's rows and laying pen strokes between
 * neighbouring lit cells. Coordinates are cell centres, so width and height span the outermost
 * centres and the pen reaches half its width beyond. Callers measure first, then choose the origin
 * for text.
 */
#include "tools/art/RoundFont.h"

#include "tools/BitmapFont.h"

namespace tools {

namespace {

bool lit(const unsigned char* rows, int col, int row) {
    if (col < 0 || row < 0 || col >= BitmapFont::glyphWidth || row >= BitmapFont::glyphHeight)
        return false;
    // Column 0 is bit 4, so a row of 0x11 lights columns 0 and 4.
    return rows[row] & (0x10 >> col);
}

}  // namespace

float RoundFont::width(const std::string& text, float cell) {
    return text.empty() ? 0 : (float(text.size()) * BitmapFont::advance - 2) * cell;
}

float RoundFont::height(float cell) {
    return (BitmapFont::glyphHeight - 1) * cell;
}

Path RoundFont::text(const std::string& text, Point origin, float cell, float pen) {
    Path out;
    float x0 = origin.x;
    for (char ch : text) {
        const unsigned char* rows = BitmapFont::glyph(ch);
        auto at = [&](int c, int r) { return Point{x0 + c * cell, origin.y + r * cell}; };
        for (int r = 0; r < BitmapFont::glyphHeight; ++r) {
            for (int c = 0; c < BitmapFont::glyphWidth; ++c) {
                if (!lit(rows, c, r)) continue;
                bool joined = false;
                auto join = [&](int dc, int dr) {
                    out.add(Path::stroke({at(c, r), at(c + dc, r + dr)}, pen));
                    joined = true;
                };
                // Links go only right and downwards, so a pair of cells is stroked once, from its
                // earlier cell.
                if (lit(rows, c + 1, r)) join(1, 0);
                if (lit(rows, c, r + 1)) join(0, 1);
                // Diagonals only where no corner of orthogonal strokes already links them.
                if (lit(rows, c + 1, r + 1) && !lit(rows, c + 1, r) && !lit(rows, c, r + 1))
                    join(1, 1);
                if (lit(rows, c - 1, r + 1) && !lit(rows, c - 1, r) && !lit(rows, c, r + 1))
                    join(-1, 1);
                // A lit neighbour above or to the left has already drawn its link to this cell;
                // only an isolated cell needs a dot.
                bool linked = joined || lit(rows, c - 1, r) || lit(rows, c, r - 1) ||
                              lit(rows, c - 1, r - 1) || lit(rows, c + 1, r - 1);
                if (!linked) out.add(Path::circle(at(c, r), pen / 2));
            }
        }
        x0 += BitmapFont::advance * cell;
    }
    return out;
}

}  // namespace tools
