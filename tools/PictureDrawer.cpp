#include "tools/PictureDrawer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>
#include <vector>

#include "tools/BitmapFont.h"

namespace tools {

namespace {

constexpr int kDesignWidth = 1024, kDesignHeight = 768;

std::uint32_t fnv1a(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

Rgba hsv(float hue, float sat, float val, std::uint8_t alpha = 255) {
    hue = std::fmod(hue, 360.0f);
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

Rgba mixColour(Rgba a, Rgba b, float t) {
    auto m = [&](std::uint8_t x, std::uint8_t y) {
        return std::uint8_t(std::lround(x + (y - x) * t));
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

std::string shortName(const std::string& stem) {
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
            lines.push_back(line);
            line = word;
        }
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

struct TextLine {
    std::string text;
    int scale;
};

}  // namespace

bool PictureDrawer::isBackdrop(const ImageEntry& e) {
    return e.width >= kDesignWidth && e.height >= kDesignHeight;
}

Rgba PictureDrawer::familyColour(const std::string& family, int frame) {
    std::uint32_t h = fnv1a(family);
    float sat = 0.28f + float((h >> 9) % 16u) / 100.0f;
    int step = std::max(frame - 1, 0);
    // Later frames turn a little in hue and darken, so frames side by side differ at a glance.
    return hsv(familyHue(family) + 12.0f * float(step), sat,
               std::max(0.97f - 0.045f * float(step), 0.6f));
}

Canvas PictureDrawer::draw(const ImageEntry& e) {
    if (isBackdrop(e)) return drawBackdrop(e);
    if (std::min(e.width, e.height) < 16) return drawDot(e);
    return drawSprite(e);
}

Canvas PictureDrawer::drawBackdrop(const ImageEntry& e) {
    Canvas canvas(e.width, e.height, {255, 255, 255, 255});
    const Rgba skyTop{168, 214, 240, 255}, horizon{228, 243, 250, 255};
    const Rgba meadowTop{206, 234, 176, 255}, meadowBottom{152, 206, 122, 255};
    const int horizonY = e.height * 3 / 5;
    for (int y = 0; y < e.height; ++y) {
        Rgba c = y < horizonY ? mixColour(skyTop, horizon, float(y) / horizonY)
                              : mixColour(meadowTop, meadowBottom,
                                          float(y - horizonY) / float(e.height - horizonY));
        canvas.fillRect(0, y, e.width, 1, c);
    }
    // A faint grid every 128 design units, labelled in design coordinates (origin at the
    // bottom left), to check where pictures land.
    const float unitX = float(e.width) / kDesignWidth, unitY = float(e.height) / kDesignHeight;
    const Rgba line{255, 255, 255, 90}, label{70, 90, 110, 150};
    for (int dx = 0; dx <= kDesignWidth; dx += 128)
        canvas.fillRect(int(dx * unitX), 0, 1, e.height, line);
    for (int dy = 0; dy <= kDesignHeight; dy += 128)
        canvas.fillRect(0, e.height - 1 - int(dy * unitY), e.width, 1, line);
    for (int dx = 0; dx < kDesignWidth; dx += 128)
        for (int dy = 128; dy <= kDesignHeight; dy += 128)
            BitmapFont::draw(canvas, int(dx * unitX) + 3, e.height - int(dy * unitY) + 3,
                             std::to_string(dx) + "," + std::to_string(dy), 1, label);
    std::string title =
        ImageManifest::family(e.name) + std::to_string(ImageManifest::frameNumber(e.name));
    std::string caption = title + "  " + e.description;
    int scale = 3;
    while (scale > 1 && BitmapFont::textWidth(caption, scale) > e.width - 20) --scale;
    BitmapFont::draw(canvas, (e.width - BitmapFont::textWidth(caption, scale)) / 2,
                     e.height - 12 - BitmapFont::glyphHeight * scale, caption, scale,
                     {60, 110, 60, 170});
    return canvas;
}

Canvas PictureDrawer::drawDot(const ImageEntry& e) {
    Canvas canvas(e.width, e.height);
    int frame = ImageManifest::frameNumber(e.name);
    float hue = familyHue(ImageManifest::family(e.name));
    float cx = e.width / 2.0f, cy = e.height / 2.0f, r = std::min(e.width, e.height) / 2.0f;
    // Frame 1 is the strong "on" state, the others a pale ring.
    canvas.fillCircle(cx, cy, r, hsv(hue, 0.5f, 0.55f));
    if (frame > 1) canvas.fillCircle(cx, cy, r - std::max(1.0f, r / 3), hsv(hue, 0.12f, 0.98f));
    return canvas;
}

Canvas PictureDrawer::drawSprite(const ImageEntry& e) {
    const int w = e.width, h = e.height;
    const int frame = ImageManifest::frameNumber(e.name);
    const std::string family = ImageManifest::family(e.name);
    const float hue = familyHue(family);
    Canvas canvas(w, h);

    const int border = std::clamp(std::min(w, h) / 24, 1, 4);
    const float radius = std::min(28.0f, std::min(w, h) * 0.18f);
    canvas.fillRoundedRect(0, 0, float(w), float(h), radius, hsv(hue, 0.45f, 0.62f));
    canvas.fillRoundedRect(float(border), float(border), float(w - border), float(h - border),
                           std::max(radius - border, 0.0f), familyColour(family, frame));

    const Rgba ink = hsv(hue, 0.6f, 0.28f);
    const int pad = border + 2, areaW = w - 2 * pad;
    int areaH = h - 2 * pad;

    // Frame dots along the bottom: one dot per frame number.
    const float dotR = std::clamp(std::min(w, h) / 22.0f, 2.0f, 5.0f);
    if (frame > 0 && frame * 3 * dotR <= areaW && areaH >= 7 + 2 * dotR + 4) {
        float y = h - pad - dotR, x = (w - (frame - 1) * 3 * dotR) / 2.0f;
        for (int i = 0; i < frame; ++i) canvas.fillCircle(x + i * 3 * dotR, y, dotR, ink);
        areaH -= int(2 * dotR + 2);
    }

    std::string stem = family + (frame > 0 ? std::to_string(frame) : "");
    std::string name = BitmapFont::textWidth(stem, 1) <= areaW ? stem : shortName(stem);
    // A name still too long is broken into pieces that fit, rather than left out.
    const std::size_t perLine = std::size_t(std::max((areaW + 1) / BitmapFont::advance, 0));
    if (perLine == 0) return canvas;
    std::vector<std::string> nameLines;
    for (std::size_t i = 0; i < name.size(); i += perLine)
        nameLines.push_back(name.substr(i, perLine));
    std::string frameText = "frame " + std::to_string(frame);
    if (BitmapFont::textWidth(frameText, 1) > areaW) frameText = "#" + std::to_string(frame);

    std::vector<TextLine> lines;
    const int mandatory = int(nameLines.size()) + (frame > 0 ? 1 : 0);
    int scale = 1;
    while (scale < 4 && nameLines.size() == 1 && BitmapFont::textWidth(name, scale + 1) <= areaW &&
           mandatory * BitmapFont::lineHeight * (scale + 1) <= areaH / 2)
        ++scale;
    for (const auto& piece : nameLines) lines.push_back({piece, scale});
    if (frame > 0) lines.push_back({frameText, scale});
    auto used = [&] {
        int total = 0;
        for (auto& l : lines) total += BitmapFont::lineHeight * l.scale;
        return total - (BitmapFont::lineHeight - BitmapFont::glyphHeight) * lines.back().scale;
    };
    while (lines.size() > 1 && used() > areaH) lines.pop_back();
    if (used() > areaH) return canvas;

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
    return canvas;
}

}  // namespace tools
