#pragma once

#include "engine/TextRenderer.h"

namespace headless {

// Sizes text without a font: a CJK character is one font size wide, any other character
// half of it, a line 1.25 font sizes high. A box, when given, is the texture's size.
class HeadlessTextRenderer : public engine::TextRenderer {
  public:
    engine::RefPtr<engine::Texture> render(const std::string& text,
                                           const engine::TextStyle& style) override;
    static engine::Size measure(const std::string& text, float fontSize);
};

}  // namespace headless
