#include "platform/headless/HeadlessTextRenderer.h"

#include <algorithm>
#include <cmath>

namespace headless {

engine::Size HeadlessTextRenderer::measure(const std::string& text, float fontSize) {
    float width = 0, line = 0;
    int lines = 1;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        if (c == '\n') {
            width = std::max(width, line);
            line = 0;
            ++lines;
        } else {
            line += len >= 3 ? fontSize : fontSize / 2;
        }
        i += len;
    }
    width = std::max(width, line);
    return {std::ceil(width), std::ceil(lines * fontSize * 1.25f)};
}

engine::RefPtr<engine::Texture> HeadlessTextRenderer::render(const std::string& text,
                                                             const engine::TextStyle& style) {
    engine::Size s = style.box.width > 0 ? style.box : measure(text, style.fontSize);
    return engine::makeRef<engine::Texture>("text", int(s.width), int(s.height));
}

}  // namespace headless
