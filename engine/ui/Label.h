#pragma once

#include <string>

#include "engine/core/Sprite.h"
#include "engine/services/TextRenderer.h"

namespace engine {

class Engine;

// Text in a TrueType font, rendered once into a texture and drawn like a sprite (centre
// anchor, content size = the rendered texture's size). With a box, the text is wrapped in
// it and cut off below it, and the label is the box's size; without one it fits the text.
class Label : public Sprite {
  public:
    static RefPtr<Label> create(Engine& engine, const std::string& text, const std::string& font,
                                float fontSize, Size box = {}, Color3B color = {});
    Label(Engine& engine, TextStyle style);

    // Renders the new text at once; the content size follows.
    void setString(const std::string& text);
    const std::string& string() const { return text_; }
    const TextStyle& style() const { return style_; }

    std::string describe() const override { return text_; }

  private:
    Engine& engine_;
    TextStyle style_;
    std::string text_;
};

}  // namespace engine
