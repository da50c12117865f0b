#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/services/Texture.h"

namespace engine {

struct TextStyle {
    std::string font;  // a file in the assets or a font family name
    float fontSize = 12;
    Color3B color;
    // Wrapping box in pixels; a zero width means one line per text line, sized to fit.
    Size box;
};

// Turns text into a texture: left-aligned, top first, wrapped in the box and cut off below it.
class TextRenderer {
  public:
    virtual ~TextRenderer() = default;
    virtual RefPtr<Texture> render(const std::string& text, const TextStyle& style) = 0;
};

}  // namespace engine
