/*
 * Keeps messages in a queue whose front is the one on show, so an empty queue is the closed state
 * and closing a message brings up the next. Drawing and touch handling both take their rectangles
 * from the same layout, worked out from the surface size alone, so the button is hit where it is
 * drawn. Texts are turned into textures only when drawn, and kept until the message or the surface
 * size changes.
 */
#include "platform/desktop/MessageDialog.h"

#include <cmath>

#include "platform/desktop/OverlayDrawing.h"

namespace desktop {

namespace {

// title() and text() return references, so their empty answer must be an object that outlives the
// call.
const std::string kEmpty;

}  // namespace

void MessageDialog::show(const std::string& text, const std::string& title) {
    trace_.event("messagebox", title + " | " + text);
    queue_.push_back({title, text});
    // Only a message that goes straight to the front needs its texts rendered; one that waits must
    // leave the front's textures alone.
    if (queue_.size() == 1) renderedFor_ = {};
}

const std::string& MessageDialog::title() const {
    return queue_.empty() ? kEmpty : queue_.front().title;
}

const std::string& MessageDialog::text() const {
    return queue_.empty() ? kEmpty : queue_.front().text;
}

bool MessageDialog::holds(const std::string& text) const {
    for (const Message& m : queue_)
        if (m.text == text) return true;
    return false;
}

void MessageDialog::dismiss() {
    if (queue_.empty()) return;
    queue_.pop_front();
    // A press begun on this message must not count as a tap on the next one.
    pressedButton_ = false;
    renderedFor_ = {};
    titleTexture_.reset();
    textTexture_.reset();
}

// On a 1000 x 500 surface the panel is 500 x 200 at (250, 150) with a pad of 14. The title box is
// 28 high from y 164, the button is 150 x 40 at (425, 296), and the text gets what lies between
// them less half a pad at each end: from 199, 90 high.
MessageDialog::Layout MessageDialog::layout(engine::Size s) {
    Layout l;
    float w = std::round(s.width * 0.5f), h = std::round(s.height * 0.4f);
    float x = std::round((s.width - w) / 2), y = std::round((s.height - h) / 2);
    float pad = std::round(h * 0.07f);
    l.titleSize = std::round(s.height * 0.04f);
    l.textSize = std::round(s.height * 0.032f);
    l.panel = {x, y, w, h};
    l.title = {x + pad, y + pad, w - 2 * pad, std::round(l.titleSize * 1.4f)};
    float bw = std::round(w * 0.3f), bh = std::round(h * 0.2f);
    l.button = {x + std::round((w - bw) / 2), y + h - pad - bh, bw, bh};
    float textTop = l.title.maxY() + pad / 2;
    l.text = {x + pad, textTop, w - 2 * pad, l.button.minY() - pad / 2 - textTop};
    return l;
}

bool MessageDialog::pointerDown(engine::Vec2 view, engine::Size surface) {
    if (!isOpen()) return false;
    // Only remembered here: the dialog closes when the finger is also lifted on the button, so
    // sliding off it cancels the tap.
    pressedButton_ = layout(surface).button.containsPoint(view);
    return true;
}

bool MessageDialog::pointerUp(engine::Vec2 view, engine::Size surface) {
    if (!isOpen()) return false;
    bool tapped = pressedButton_ && layout(surface).button.containsPoint(view);
    pressedButton_ = false;
    if (tapped) dismiss();
    return true;
}

void MessageDialog::renderTexts(engine::Size surface) {
    if (renderedFor_ == surface) return;
    renderedFor_ = surface;
    Layout l = layout(surface);
    engine::TextStyle style;
    style.font = font_;
    style.fontSize = l.titleSize;
    style.color = {120, 60, 20};
    style.box = l.title.size;
    titleTexture_ = text_.render(queue_.front().title, style);
    style.fontSize = l.textSize;
    style.color = {40, 40, 40};
    style.box = l.text.size;
    textTexture_ = text_.render(queue_.front().text, style);
    // The word is not fitted to the button's box; drawOverlay() centres the finished texture by
    // its own size.
    style.box = {};
    style.color = {255, 255, 255};
    buttonTexture_ = text_.render(kButtonText, style);
}

void MessageDialog::drawOverlay(engine::Renderer& r, engine::Size surface) {
    if (!isOpen()) return;
    renderTexts(surface);
    Layout l = layout(surface);
    r.fillRect({0, 0, surface.width, surface.height}, {0, 0, 0}, 140);
    r.fillRect(toGL(l.panel, surface), {252, 246, 230}, 255);
    r.fillRect(toGL(l.button, surface), {86, 160, 86}, 255);
    drawTexture(r, titleTexture_.get(), l.title, surface);
    drawTexture(r, textTexture_.get(), l.text, surface);
    if (const engine::Texture* t = buttonTexture_.get()) {
        // A word 60 wide on a button 150 wide starts 45 in. The rectangle has no size because
        // drawTexture() reads only its top-left corner.
        engine::Rect at{l.button.minX() + (l.button.size.width - float(t->width())) / 2,
                        l.button.minY() + (l.button.size.height - float(t->height())) / 2, 0, 0};
        drawTexture(r, t, at, surface);
    }
}

}  // namespace desktop
