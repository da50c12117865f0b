#include "fuzz/FuzzEntries.h"
#include "platform/headless/PngHeaderLoader.h"

namespace fuzz {

// The headless image reader: an image it takes has a size within the bound that both
// backends refuse beyond.
bool pngImage(std::string_view bytes) {
    headless::PngHeaderLoader loader;
    engine::RefPtr<engine::Texture> texture = loader.load("fuzz.png", bytes);
    if (!texture) return true;
    return texture->width() > 0 && texture->height() > 0 && texture->width() <= 1 << 15 &&
           texture->height() <= 1 << 15;
}

}  // namespace fuzz
