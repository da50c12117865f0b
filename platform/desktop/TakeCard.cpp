/*
 * Draws a timed card, a row of stars above a sentence, over the scene. show() sets the content and
 * restarts the clock, frame() runs it down, and drawOverlay() paints while time is left. Both text
 * textures are kept between draws and rendered again only after show() or a change of surface
 * size.
 */
#include "platform/desktop/TakeCard.h"

#include <algorithm>
#include <cmath>

#include "platform/desktop/OverlayDrawing.h"

namespace desktop {

void TakeCard::show(int stars, const std::string& sentence) {
    stars_ = std::clamp(stars, 0, 3);
    sentence_ = sentence;
    left_ = kSeconds;
    // Forgetting the size makes the next draw render the new card's text instead of reusing the
    // old textures.
    renderedFor_ = {};
}

void TakeCard::frame(double dt) {
    left_ = std::max(0.0, left_ - dt);
}

void TakeCard::drawOverlay(engine::Renderer& r, engine::Size surface) {
    if (isShown()) {
        // A band low in the window, clear of the buttons' row, over the scene.
        const float w = std::round(surface.width * 0.56f), h = std::round(surface.height * 0.17f);
        const engine::Rect panel{std::round((surface.width - w) / 2),
                                 std::round(surface.height * 0.78f - h / 2), w, h};
        const float starSize = std::round(h * 0.34f), textSize = std::round(h * 0.22f);
        if (renderedFor_ != surface) {
            renderedFor_ = surface;
            engine::TextStyle style;
            style.font = font_;
            style.fontSize = starSize;
            style.color = {230, 160, 20};
            // Earned stars filled, the rest hollow; no stars at all when nothing was heard.
            std::string row;
            for (int i = 0; i < 3 && stars_ > 0; ++i) row += i < stars_ ? "★" : "☆";
            starsTexture_ = row.empty() ? nullptr : text_.render(row, style);
            style.fontSize = textSize;
            style.color = {60, 40, 20};
            // Set after the stars, which render unboxed at their own size; the sentence wraps at
            // this width and is cut off below the box.
            style.box = {w * 0.92f, textSize * 1.6f};
            sentenceTexture_ = text_.render(sentence_, style);
        }
        r.fillRect(toGL(panel, surface), {252, 246, 230}, 235);
        const float gap = std::round(h * 0.08f);
        float y = panel.minY() + gap;
        if (const engine::Texture* t = starsTexture_.get()) {
            drawTexture(r, t, {panel.minX() + (w - float(t->width())) / 2, y, 0, 0}, surface);
            y += float(t->height()) + gap / 2;
        } else {
            y = panel.minY() + (h - textSize * 1.4f) / 2;
        }
        if (const engine::Texture* t = sentenceTexture_.get())
            drawTexture(r, t, {panel.minX() + (w - float(t->width())) / 2, y, 0, 0}, surface);
    }
    // Outside the check, so it is drawn even with no card up, and last, so it covers the card.
    if (above_) above_->drawOverlay(r, surface);
}

}  // namespace desktop
