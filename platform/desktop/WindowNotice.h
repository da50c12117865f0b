#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/services/TextRenderer.h"
#include "platform/desktop/SdlRenderer.h"

namespace desktop {

// A line of text for the family, in a dark band across the top of the window, that goes by
// itself: it takes no touches and no keys (what lies under it gets them) and is not traced,
// so a run looks and plays the same with it or without it.
class WindowNotice : public Overlay {
  public:
    static constexpr double kSeconds = 6;  // how long a notice stays, seconds of frames

    explicit WindowNotice(engine::TextRenderer& text, std::string font = "sans-serif")
        : text_(text), font_(std::move(font)) {}

    // Shows `line` for kSeconds from now (a second notice replaces the first).
    void show(std::string line);
    void advance(double dt);
    bool isShowing() const { return left_ > 0; }
    const std::string& line() const { return line_; }

    void drawOverlay(engine::Renderer& renderer, engine::Size surface) override;
    // The band, view coordinates (origin top left).
    static engine::Rect band(engine::Size surface);

  private:
    engine::TextRenderer& text_;
    std::string font_;
    std::string line_;
    double left_ = 0;
    engine::Size renderedFor_;
    engine::RefPtr<engine::Texture> texture_;
};

}  // namespace desktop
