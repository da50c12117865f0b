/*
 * Estimates text sizes from UTF-8 lead bytes alone. measure() and fitsBox() step through the text
 * with the same lengths and advances, so a change to one must be made in the other. render() only
 * turns the box or the measured size into a texture.
 */
#include "platform/headless/HeadlessTextRenderer.h"

#include <algorithm>
#include <cmath>

namespace headless {

namespace {
// The bytes that follow aren't looked at. A sequence cut off at the end can carry the index past
// the text, which the loops' i < size() tests allow for.
std::size_t sequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}
constexpr float kLineHeight = 1.25f;  // in font sizes
}  // namespace

engine::Size HeadlessTextRenderer::measure(const std::string& text, float fontSize) {
    float width = 0, line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t len = sequenceLength(c);
        if (c == '\n') {
            width = std::max(width, line);
            line = 0;
            ++lines;
        } else {
            // At font size 20, "ab" is 10 + 10 = 20 wide and 1 * 20 * 1.25 = 25 high.
            line += len >= 3 ? fontSize : fontSize / 2;
        }
        i += len;
    }
    width = std::max(width, line);
    return {std::ceil(width), std::ceil(float(lines) * fontSize * kLineHeight)};
}

bool HeadlessTextRenderer::fitsBox(const std::string& text, const engine::TextStyle& style) {
    const engine::Size box = style.box;
    if (box.width <= 0 || box.height <= 0) return true;
    const float rowHeight = style.fontSize * kLineHeight;
    // A row is counted once something stands in it; an empty text line is a row too, a
    // line break at the very end is not.
    int rows = 0;
    bool open = false;
    float line = 0;
    for (std::size_t i = 0; i < text.size();
         i += sequenceLength(static_cast<unsigned char>(text[i]))) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            if (!open) ++rows;
            open = false;
        } else {
            float advance = sequenceLength(c) >= 3 ? style.fontSize : style.fontSize / 2;
            // The row is opened before the advance is added, so a character wider than the box
            // still gets a row. With width 50 and advances of 10, five fit; the sixth makes 60 and
            // starts row two.
            if (!open || (line > 0 && line + advance > box.width)) {
                ++rows;
                line = 0;
                open = true;
            }
            line += advance;
        }
        if (float(rows) * rowHeight > box.height) return false;
    }
    return true;
}

engine::RefPtr<engine::Texture> HeadlessTextRenderer::render(const std::string& text,
                                                             const engine::TextStyle& style) {
    engine::Size s = style.box.width > 0 ? style.box : measure(text, style.fontSize);
    return engine::makeRef<engine::Texture>("text", int(s.width), int(s.height));
}

}  // namespace headless
