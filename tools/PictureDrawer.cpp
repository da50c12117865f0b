/*
 * Turns a manifest entry into a finished canvas. draw() looks up the drawing function for the
 * kind, gives it the numbers taken from the file name, and puts the optional caption on top.
 * caption() shortens the name and decides whether the text fits.
 */
#include "tools/PictureDrawer.h"

#include <cctype>
#include <string_view>
#include <utility>

#include "tools/BitmapFont.h"
#include "tools/art/Painter.h"
#include "tools/pictures/PictureKinds.h"

namespace tools {

namespace {

// The number before the frame number ("dong_18-" -> 18), 0 if none.
int pictureNumber(const std::string& family) {
    // Skips what follows the last digit, such as the separator family() leaves, then takes the run
    // of digits before it.
    std::size_t end = family.size();
    while (end > 0 && !std::isdigit(static_cast<unsigned char>(family[end - 1]))) --end;
    std::size_t begin = end;
    while (begin > 0 && std::isdigit(static_cast<unsigned char>(family[begin - 1]))) --begin;
    return begin == end ? 0 : std::stoi(family.substr(begin, end - begin));
}

// A known prefix shrinks to one letter: "btn_plag_3" becomes "b3" and "dong_18-2" becomes "d18-2".
// The stem must not be empty, as its first letter is read below.
std::string shortStem(const std::string& stem) {
    for (auto [prefix, letter] : {std::pair{"btn_plag_", 'b'}, std::pair{"dong_", 'd'}}) {
        std::string_view p(prefix);
        if (stem.starts_with(p)) return std::string(1, letter).append(stem, p.size());
    }
    // Other names keep their first letter and capitals: "jingduBtnSelected" -> "jBS".
    std::string out(1, stem[0]);
    for (char c : stem.substr(1))
        if (std::isupper(static_cast<unsigned char>(c)) ||
            std::isdigit(static_cast<unsigned char>(c)) || c == '_')
            out += c;
    return out;
}

}  // namespace

bool PictureDrawer::knowsKind(const std::string& kind) {
    return PictureKinds::find(kind) != nullptr;
}

std::string PictureDrawer::caption(const ImageEntry& e) {
    // Cuts the four characters of ".png" unchecked; names accepted by ImageManifest::parse() are
    // always longer than that.
    std::string stem = e.name.substr(0, e.name.size() - 4);
    // draw() starts the text 2 pixels from the left, so the limit of width minus 4 below leaves
    // the same margin on the right.
    std::string text = shortStem(stem);
    // On the smallest pictures a caption would cover the picture itself.
    if (e.width * e.height < 3000 || BitmapFont::textWidth(text, 1) > e.width - 4) return "";
    return text;
}

Canvas PictureDrawer::draw(const ImageEntry& e, Captions captions, const OutlineFont* labels) {
    Canvas canvas(e.width, e.height);
    PictureKinds::Draw drawKind = PictureKinds::find(e.kind);
    if (!drawKind) return canvas;
    PictureSpec spec;
    spec.name = e.name;
    spec.width = e.width;
    spec.height = e.height;
    // "dong_18-2.png" gives frame 2 and number 18. With a single number, "dong_18.png" gives frame
    // 18 and number 0, because the family is then just "dong_".
    spec.frame = ImageManifest::frameNumber(e.name);
    spec.number = pictureNumber(ImageManifest::family(e.name));
    spec.labels = labels;
    Painter painter(canvas);
    drawKind(painter, spec);
    // Comes after drawKind(), or the picture would paint over it. On a picture 100 high the text
    // starts at row 91 and fills 7 rows, leaving 2 free below.
    std::string text = captions == Captions::On ? caption(e) : std::string();
    if (!text.empty())
        BitmapFont::draw(canvas, 2, e.height - BitmapFont::glyphHeight - 2, text, 1,
                         {45, 55, 70, 140});
    return canvas;
}

}  // namespace tools
