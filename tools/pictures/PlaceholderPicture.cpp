#include "tools/pictures/PlaceholderPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

#include "tools/BitmapFont.h"
#include "tools/ImageManifest.h"

namespace tools {

namespace {

constexpr int kDesignWidth = 1024, kDesignHeight = 768;

// The same hash as in PictureSpec::random(). Unsigned arithmetic wraps on overflow, and reading
// bytes as unsigned char keeps those above 127 from being sign-extended.
std::uint32_t fnv1a(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

Rgba hsv(float hue, float sat, float val, std::uint8_t alpha = 255) {
    hue = std::fmod(hue, 360.0f);
    // The strongest channel gets c, the second x, and m lifts all three to the wanted brightness.
    // Hue 90, saturation 0.5, value 1 gives c = 0.5, x = 0.25, m = 0.5, and case 1 makes that
    // (191, 255, 128).
    float c = val * sat, x = c * (1 - std::fabs(std::fmod(hue / 60.0f, 2.0f) - 1)), m = val - c;
    float r = 0, g = 0, b = 0;
    switch (int(hue / 60.0f)) {
        case 0:
            r = c, g = x;
            break;
        case 1:
            r = x, g = c;
            break;
        case 2:
            g = c, b = x;
            break;
        case 3:
            g = x, b = c;
            break;
        case 4:
            r = x, b = c;
            break;
        default:
            r = c, b = x;
            break;
    }
    auto byte = [&](float v) { return std::uint8_t(std::lround((v + m) * 255.0f)); };
    return {byte(r), byte(g), byte(b), alpha};
}

float familyHue(const std::string& family) {
    return float(fnv1a(family) % 360u);
}

std::string shortName(const std::string& stem) {
    // Only the first matching prefix is cut, so "dong_18-2" becomes "18-2".
    for (const char* prefix : {"btn_plag_", "dong_"})
        if (stem.starts_with(prefix)) return stem.substr(std::string(prefix).size());
    return stem;
}

// Greedy word wrap; a word wider than the line is left out rather than cut.
std::vector<std::string> wrap(const std::string& text, int width, int scale) {
    std::vector<std::string> lines;
    std::istringstream words(text);
    std::string word, line;
    while (words >> word) {
        if (BitmapFont::textWidth(word, scale) > width) continue;
        std::string candidate = line.empty() ? word : line + " " + word;
        if (BitmapFont::textWidth(candidate, scale) <= width) {
            line = candidate;
        } else {
            // The line is not empty here: a word that fits alone was accepted above when the line
            // was still empty.
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

Rgba familyColour(const std::string& family, int frame) {
    std::uint32_t h = fnv1a(family);
    float sat = 0.28f + float((h >> 9) % 16u) / 100.0f;
    // Frames 0 and 1 share the base colour. Each later frame turns the hue by 12 degrees and loses
    // 0.045 of brightness, so frame 3 is at +24 degrees and 0.88; from frame 10 on the floor of
    // 0.6 holds.
    int step = std::max(frame - 1, 0);
    return hsv(familyHue(family) + 12.0f * float(step), sat,
               std::max(0.97f - 0.045f * float(step), 0.6f));
}

struct TextLine {
    std::string text;
    int scale;
};

}  // namespace

void PlaceholderPicture::draw(Painter& painter, const PictureSpec& spec) {
    Canvas& canvas = painter.canvas();
    struct {
        std::string name, description;
        int width, height;
    } e{spec.name, "", spec.width, spec.height};
    const int w = e.width, h = e.height;
    const int frame = ImageManifest::frameNumber(e.name);
    const std::string family = ImageManifest::family(e.name);
    const float hue = familyHue(family);

    const int border = std::clamp(std::min(w, h) / 24, 1, 4);
    const float radius = std::min(28.0f, std::min(w, h) * 0.18f);
    canvas.fillRoundedRect(0, 0, float(w), float(h), radius, hsv(hue, 0.45f, 0.62f));
    // The inner radius is smaller by the rim's width, which keeps the rim even round the corners.
    canvas.fillRoundedRect(float(border), float(border), float(w - border), float(h - border),
                           std::max(radius - border, 0.0f), familyColour(family, frame));

    const Rgba ink = hsv(hue, 0.6f, 0.28f);
    const int pad = border + 2, areaW = w - 2 * pad;
    int areaH = h - 2 * pad;

    // Frame dots along the bottom: one dot per frame number.
    const float dotR = std::clamp(std::min(w, h) / 22.0f, 2.0f, 5.0f);
    if (frame > 0 && frame * 3 * dotR <= areaW && areaH >= 7 + 2 * dotR + 4) {
        // Centres lie three radii apart and the row is centred: with w = 220, dotR = 5 and frame 3
        // they fall at 95, 110 and 125.
        float y = h - pad - dotR, x = (w - (frame - 1) * 3 * dotR) / 2.0f;
        for (int i = 0; i < frame; ++i) canvas.fillCircle(x + i * 3 * dotR, y, dotR, ink);
        areaH -= int(2 * dotR + 2);
    }

    std::string stem = family + (frame > 0 ? std::to_string(frame) : "");
    std::string name = BitmapFont::textWidth(stem, 1) <= areaW ? stem : shortName(stem);
    // A name still too long is broken into pieces that fit, rather than left out.
    const std::size_t perLine = std::size_t(std::max((areaW + 1) / BitmapFont::advance, 0));
    // Without room for one letter the box stays unlabelled; going on would also leave the loop
    // below with a step of zero.
    if (perLine == 0) return;
    std::vector<std::string> nameLines;
    for (std::size_t i = 0; i < name.size(); i += perLine)
        nameLines.push_back(name.substr(i, perLine));
    std::string frameText = "frame " + std::to_string(frame);
    if (BitmapFont::textWidth(frameText, 1) > areaW) frameText = std::to_string(frame);

    std::vector<TextLine> lines;
    const int mandatory = int(nameLines.size()) + (frame > 0 ? 1 : 0);
    int scale = 1;
    while (scale < 4 && nameLines.size() == 1 && BitmapFont::textWidth(name, scale + 1) <= areaW &&
           mandatory * BitmapFont::lineHeight * (scale + 1) <= areaH / 2)
        ++scale;
    for (const auto& piece : nameLines) lines.push_back({piece, scale});
    if (frame > 0) lines.push_back({frameText, scale});
    // Height of all lines without the gap under the last one. It reads lines.back(), which is why
    // the loop below stops at one line.
    auto used = [&] {
        int total = 0;
        for (auto& l : lines) total += BitmapFont::lineHeight * l.scale;
        return total - (BitmapFont::lineHeight - BitmapFont::glyphHeight) * lines.back().scale;
    };
    while (lines.size() > 1 && used() > areaH) lines.pop_back();
    if (used() > areaH) return;

    const int descScale = scale >= 3 ? 2 : 1;
    for (const auto& text : wrap(e.description, areaW, descScale)) {
        lines.push_back({text, descScale});
        if (used() + descScale * 2 > areaH) {
            lines.pop_back();
            break;
        }
    }

    int y = pad + (areaH - used()) / 2;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto& l = lines[i];
        // A little gap between the name block and the description.
        if (int(i) == mandatory) y += descScale * 2;
        BitmapFont::draw(canvas, (w - BitmapFont::textWidth(l.text, l.scale)) / 2, y, l.text,
                         l.scale, ink);
        y += BitmapFont::lineHeight * l.scale;
    }
    return;
}

}  // namespace tools
