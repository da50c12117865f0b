#pragma once

#include <string>

#include "tools/Canvas.h"
#include "tools/ImageManifest.h"
#include "tools/art/OutlineFont.h"

namespace tools {

// Draws one demo picture: the illustration its kind names, in the pose its frame number
// picks. On request it adds a small caption in the bottom-left corner ("d18-2" for
// "dong_18-2.png"), so whoever works on the layout can tell which image and frame is on
// screen; a user would read it as leftover debug text, so the pack has none by default.
class PictureDrawer {
  public:
    enum class Captions { Off, On };

    static bool knowsKind(const std::string& kind);
    // A picture of an unknown kind comes out empty. Words in the pictures are drawn in
    // `labels` (the Chinese labels); without it, in round Latin capitals.
    static Canvas draw(const ImageEntry& entry, Captions captions = Captions::Off,
                       const OutlineFont* labels = nullptr);
    // The caption text, or "" when the picture is too small to carry one (an insect, a
    // leaf, a page dot).
    static std::string caption(const ImageEntry& entry);
};

}  // namespace tools
