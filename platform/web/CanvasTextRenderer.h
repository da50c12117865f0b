#pragma once

#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/services/TextRenderer.h"

namespace web {

// Labels drawn by the browser's text engine on a 2D canvas, in the face the page loaded
// for the label's font (through the FontFace API: the same file the desktop draws with),
// then turned into a GL texture. Wrapped at the box's width, left-aligned, top first, cut
// off below the box; without a box the texture fits the text, one line per text line. A
// font the page has no face for gives no texture and one log line naming it.
class CanvasTextRenderer : public engine::TextRenderer {
  public:
    explicit CanvasTextRenderer(engine::Log& log) : log_(log) {}
    engine::RefPtr<engine::Texture> render(const std::string& text,
                                           const engine::TextStyle& style) override;

  private:
    engine::Log& log_;
    std::set<std::string> failed_;
};

}  // namespace web
