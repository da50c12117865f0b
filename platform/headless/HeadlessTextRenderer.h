#pragma once

#include "engine/services/TextRenderer.h"

namespace headless {

// Sizes text without a font: a CJK character is one font size wide, any other character
// half of it, a line 1.25 font sizes high. A box, when given, is the texture's size.
class HeadlessTextRenderer : public engine::TextRenderer {
  public:
    engine::RefPtr<engine::Texture> render(const std::string& text,
                                           const engine::TextStyle& style) override;
    static engine::Size measure(const std::string& text, float fontSize);
    // Whether all of the text, wrapped at the box's width by the sizes above, lies within
    // the box's height; always without a box. It stops reading once the box is full.
    static bool fitsBox(const std::string& text, const engine::TextStyle& style);
};

}  // namespace headless
