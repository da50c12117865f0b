/*
 * Shows one line of text for a limited time, centred in a dark band whose height follows the
 * surface. show() starts the countdown, advance() runs it down by frame time and drops the texture
 * at zero, and drawOverlay() renders the text when the line or the surface size has changed.
 */
#include "platform/desktop/WindowNotice.h"

#include <cmath>
#include <utility>

namespace desktop {

void WindowNotice::show(std::string line) {
    line_ = std::move(line);
    left_ = kSeconds;
    // Forgetting the size makes the next draw render the new line even though the surface is
    // unchanged.
    renderedFor_ = {};
}

void WindowNotice::advance(double dt) {
    left_ = std::max(0.0, left_ - dt);
    if (left_ == 0) texture_.reset();
}

engine::Rect WindowNotice::band(engine::Size s) {
    return {0, 0, s.width, std::round(s.height * 0.07f)};
}

void WindowNotice::drawOverlay(engine::Renderer& r, engine::Size surface) {
    if (!isShowing()) return;
    engine::Rect b = band(surface);
    if (!(renderedFor_ == surface)) {
        renderedFor_ = surface;
        engine::TextStyle style;
        style.font = font_;
        style.fontSize = std::round(b.size.height * 0.5f);
        style.color = {255, 255, 255};
        texture_ = text_.render(line_, style);
    }
    // White on near-black: legible over any picture.
    r.fillRect({0, surface.height - b.size.height, b.size.width, b.size.height}, {20, 20, 20}, 230);
    const engine::Texture* t = texture_.get();
    if (!t) return;
    engine::DrawQuad q;
    q.texture = t;
    q.source = {0, 0, float(t->width()), float(t->height())};
    q.size = t->pixelSize();
    q.transform.tx = std::round((surface.width - q.size.width) / 2);
    // Renderer y runs up, band() measures from the top. With a surface 768 high, the band is 54;
    // text 30 high starts at 768 - 42 = 726, 12 above the band's lower edge.
    q.transform.ty = std::round(surface.height - (b.size.height + q.size.height) / 2);
    r.drawQuad(q);
}

}  // namespace desktop
