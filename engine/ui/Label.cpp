/*
 * Keeps a string and the sprite frame made from it in step. Both the first text, through create,
 * and later ones go through setString, which renders with the style fixed at construction.
 */
#include "engine/ui/Label.h"

#include "engine/core/Engine.h"

namespace engine {

RefPtr<Label> Label::create(Engine& engine, const std::string& text, const std::string& font,
                            float fontSize, Size box, Color3B color) {
    TextStyle style;
    style.font = font;
    style.fontSize = fontSize;
    style.color = color;
    style.box = box;
    auto label = makeRef<Label>(engine, std::move(style));
    label->setString(text);
    return label;
}

// Renders nothing yet: a label made directly has no text image until setString is called.
Label::Label(Engine& engine, TextStyle style) : engine_(engine), style_(std::move(style)) {}

void Label::setString(const std::string& text) {
    // Stored before rendering, so string() returns the new text even when the render fails and is
    // logged.
    text_ = text;
    RefPtr<Texture> texture = engine_.text().render(text_, style_);
    if (!texture)
        engine_.log().printf("text not rendered: font %s size %g", style_.font.c_str(),
                             double(style_.fontSize));
    // The text is drawn in its colour already; the sprite's own tint stays white.
    setDisplayFrame(SpriteFrame::ofTexture(std::move(texture), text_));
}

}  // namespace engine
