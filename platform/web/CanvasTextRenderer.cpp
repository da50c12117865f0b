#include "platform/web/CanvasTextRenderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gles/GlesTexture.h"

namespace web {

namespace {

// The page script lays the text out (web/page.js); the pixels come back in a buffer made
// with _malloc, null when the page has no face for the font.
// clang-format off
EM_JS(unsigned char*, primer_text_render,
      (const char* text, const char* font, int pixelSize, int r, int g, int b, int boxWidth,
       int boxHeight, int* width, int* height),
      {
          if (!window.primerPage) return 0;
          var drawn = window.primerPage.renderText(UTF8ToString(text), UTF8ToString(font),
                                                   pixelSize, r, g, b, boxWidth, boxHeight);
          if (!drawn) return 0;
          var p = _malloc(drawn.data.length);
          HEAPU8.set(drawn.data, p);
          HEAP32[width >> 2] = drawn.width;
          HEAP32[height >> 2] = drawn.height;
          return p;
      });
// clang-format on

}  // namespace

engine::RefPtr<engine::Texture> CanvasTextRenderer::render(const std::string& text,
                                                           const engine::TextStyle& style) {
    int pixelSize = std::max(1, int(std::lround(style.fontSize)));
    // A box is cut to whole pixels, as headless cuts it, so that the label's size and the
    // trace's boxes are the same in both.
    int boxW = 0, boxH = 0;
    if (style.box.width > 0 && style.box.height > 0) {
        boxW = std::max(1, int(style.box.width));
        boxH = std::max(1, int(style.box.height));
    }
    int w = 0, h = 0;
    unsigned char* pixels =
        primer_text_render(text.c_str(), style.font.c_str(), pixelSize, style.color.r,
                           style.color.g, style.color.b, boxW, boxH, &w, &h);
    if (!pixels) {
        if (failed_.insert(style.font).second)
            log_.printf("font not found: %s", style.font.c_str());
        return nullptr;
    }
    engine::RefPtr<engine::Texture> texture = gles::GlesTexture::fromRgba("text", w, h, pixels);
    std::free(pixels);
    return texture;
}

}  // namespace web
