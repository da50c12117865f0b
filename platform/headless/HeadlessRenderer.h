#pragma once

#include <optional>
#include <vector>

#include "engine/services/Renderer.h"

namespace headless {

// Draws nothing, but keeps what the last frame drew, for tests and benchmarks.
class HeadlessRenderer : public engine::Renderer {
  public:
    struct Fill {
        engine::Rect rect;
        engine::Color3B color;
        std::uint8_t opacity;
    };

    void beginFrame(engine::Size surface) override;
    void drawQuad(const engine::DrawQuad& quad) override;
    void fillRect(const engine::Rect& rect, engine::Color3B color, std::uint8_t opacity) override;
    void pushClip(const engine::Rect& rect) override;
    void popClip() override {
        if (!clips_.empty()) clips_.pop_back();
    }
    void endFrame() override { ++frames_; }

    // The last frame: quads in drawing order, with the clip in force for each.
    const std::vector<engine::DrawQuad>& quads() const { return quads_; }
    // For each of quads(), the clip in force (nested clips intersected), if any.
    const std::vector<std::optional<engine::Rect>>& quadClips() const { return quadClips_; }
    const std::vector<Fill>& fills() const { return fills_; }
    std::size_t frames() const { return frames_; }
    // Whether the last frame's first drawing was a quad that covers the surface opaquely,
    // so that a renderer that draws need not clear the surface first.
    bool frameCovered() const { return covered_; }
    engine::Size surface() const { return surface_; }

  private:
    engine::Size surface_;
    std::vector<engine::DrawQuad> quads_;
    std::vector<std::optional<engine::Rect>> quadClips_;
    std::vector<Fill> fills_;
    std::vector<engine::Rect> clips_;
    std::size_t frames_ = 0;
    bool covered_ = false;
};

}  // namespace headless
