#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"
#include "scenes/SceneLayer.h"

namespace scenetest {

// Pixel size of every scene image in the fixture's asset folder. Sizes differ from image
// to image and are odd, so a placement that halves the wrong side shows.
engine::Size imageSize(const std::string& name);

// Uneven width and height factors, for the tests of stretched scenes.
inline constexpr float kW = 1.25f, kH = 0.8f;

struct SceneOptions {
    float width = 1;  // the WIDTH and HEIGHT scale factors; the surface follows them
    float height = 1;
    std::uint32_t seed = 7;
};

// A headless engine with seeded randomness, scale factors in the settings store and an
// asset folder holding every image and sound the scenes name (images at imageSize).
class SceneFixture {
  public:
    explicit SceneFixture(SceneOptions options = {});

    headless::HeadlessPlatform& platform() { return platform_; }
    engine::Engine& engine() { return platform_.engine(); }
    headless::HeadlessAudio& audio() { return platform_.audio(); }
    float width() const { return options_.width; }
    float height() const { return options_.height; }

    // Runs `layer` alone on a new scene and advances one frame, so that the layer is in
    // the running scene; its actions make their first step on the next frame.
    primer::SceneLayer* show(engine::RefPtr<primer::SceneLayer> layer);
    // The scene that show() made.
    engine::Scene& scene() { return *scene_; }
    void frames(int n) { platform_.frames(n); }
    void seconds(double s) { platform_.seconds(s); }

    // A touch down and up at a point of the layer's space (the layer covers the window
    // from the origin, so that is GL space), through the director as a screen reports it.
    void tap(engine::Vec2 layerPoint);
    // Middle of the bounding box of the running layer's child with `tag`.
    engine::Vec2 centreOf(int tag) const;
    engine::Node* child(int tag) const;

    // Trace lines of one kind ("effect", "log") since the last clearTrace().
    std::vector<std::string> traceOf(const std::string& kind);
    void clearTrace() { platform_.trace().clear(); }

    engine::Vec2 design(float x, float y) const { return {x * width(), y * height()}; }

  private:
    SceneOptions options_;
    headless::HeadlessPlatform platform_;
    engine::RefPtr<engine::Scene> scene_;
    primer::SceneLayer* layer_ = nullptr;
};

// Both coordinates within `eps` of `expected`, as a test expectation.
void expectNear(engine::Vec2 actual, engine::Vec2 expected, float eps = 1e-3f);

}  // namespace scenetest
