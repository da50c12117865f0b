#pragma once

#include <deque>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/services/MessageBox.h"
#include "engine/services/TextRenderer.h"
#include "engine/services/Trace.h"
#include "platform/desktop/SdlRenderer.h"

namespace desktop {

// The message box as a dialog inside the window: the scene dimmed, a panel with the title,
// the text and a button ("知道了"). show() returns at once; while the dialog is up it takes
// every touch, and a tap on the button (or Return, Space, Escape) closes it. Messages shown
// meanwhile wait their turn.
class MessageDialog : public engine::MessageBox, public Overlay {
  public:
    struct Layout {
        engine::Rect panel, title, text, button;  // view coordinates, origin top left
        float titleSize = 0, textSize = 0;
    };

    // The button's word, in the app's own language.
    static constexpr const char* kButtonText = "知道了";

    MessageDialog(engine::TextRenderer& text, engine::Trace& trace, std::string font = "sans-serif")
        : text_(text), trace_(trace), font_(std::move(font)) {}

    void show(const std::string& text, const std::string& title) override;

    bool isOpen() const { return !queue_.empty(); }
    // Whether a message of this text is on show or waits its turn.
    bool holds(const std::string& text) const;
    const std::string& title() const;
    const std::string& text() const;
    // Closes the message on show; the next one waiting, if any, comes up.
    void dismiss();

    // Touches while open, in view coordinates. True when the dialog took the touch, which
    // is always the case while it is open.
    bool pointerDown(engine::Vec2 view, engine::Size surface);
    bool pointerUp(engine::Vec2 view, engine::Size surface);

    void drawOverlay(engine::Renderer& renderer, engine::Size surface) override;
    static Layout layout(engine::Size surface);

  private:
    struct Message {
        std::string title, text;
    };
    void renderTexts(engine::Size surface);

    engine::TextRenderer& text_;
    engine::Trace& trace_;
    std::string font_;
    std::deque<Message> queue_;
    bool pressedButton_ = false;
    // Textures of the message on show, made for one surface size.
    engine::Size renderedFor_;
    engine::RefPtr<engine::Texture> titleTexture_, textTexture_, buttonTexture_;
};

}  // namespace desktop
