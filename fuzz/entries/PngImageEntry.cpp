#include "engine/assets/PngCheck.h"
#include "fuzz/FuzzEntries.h"
#include "platform/headless/PngHeaderLoader.h"

namespace fuzz {

// The headless image reader: an image it takes has a size within the bound that both
// backends refuse beyond. The whole-file check's two inflaters find the same in every file.
bool pngImage(std::string_view bytes) {
    engine::PngInspection whole = engine::inspectPng(bytes, true, engine::PngInflate::whole);
    engine::PngInspection pieces = engine::inspectPng(bytes, true, engine::PngInflate::pieces);
    if (whole.whole != pieces.whole || whole.opaque != pieces.opaque ||
        whole.width != pieces.width || whole.height != pieces.height ||
        whole.channels != pieces.channels || whole.pixels != pieces.pixels)
        return false;
    headless::PngHeaderLoader loader;
    engine::RefPtr<engine::Texture> texture = loader.load("fuzz.png", bytes);
    if (!texture) return true;
    return texture->width() > 0 && texture->height() > 0 && texture->width() <= 1 << 15 &&
           texture->height() <= 1 << 15;
}

}  // namespace fuzz
