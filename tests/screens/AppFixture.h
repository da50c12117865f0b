#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/shell/Launcher.h"
#include "engine/base/Geometry.h"
#include "engine/core/Layer.h"
#include "platform/headless/HeadlessPlatform.h"

namespace screentest {

// The whole app on the headless platform with the demo asset pack: the platform first
// (so settings can be seeded), then the launch at a surface size.
class AppFixture {
  public:
    AppFixture();
    // The same with the assets of another folder.
    explicit AppFixture(const std::string& assetDir);

    // The renderer's first call and one frame: the home screen is running.
    void launch(int width, int height);

    headless::HeadlessPlatform& platform() { return platform_; }
    engine::Engine& engine() { return platform_.engine(); }
    headless::HeadlessAudio& audio() { return platform_.audio(); }
    primer::Launcher& launcher() { return launcher_; }
    float sx() const { return sx_; }
    float sy() const { return sy_; }
    engine::Vec2 design(float x, float y) const { return {x * sx_, y * sy_}; }

    // The running scene's name and its screen layer (its only child).
    std::string sceneName();
    engine::Layer* screen();
    template <typename T>
    T* screenAs() {
        return dynamic_cast<T*>(screen());
    }
    // Runs frames until the named scene runs (at most `limit` seconds); false if it never does.
    bool runUntilScene(const std::string& name, double limit = 3);
    // Replaces the running scene without a fade and runs one frame.
    void show(engine::RefPtr<engine::Scene> scene);

    // Touch phases at GL points (origin bottom left), sent as a screen reports them.
    void down(engine::Vec2 at);
    void move(engine::Vec2 at);
    void up(engine::Vec2 at);
    void cancel(engine::Vec2 at);
    void tap(engine::Vec2 at);

    void frames(int n) { platform_.frames(n); }
    void seconds(double s) { platform_.seconds(s); }

    // Trace lines of one kind ("effect", "log", ...) since the last clearTrace(), each
    // without its time and kind.
    std::vector<std::string> traceOf(const std::string& kind);
    void clearTrace() { platform_.trace().clear(); }

    // Pixel size of an image of the pack (zero when the pack lacks it).
    engine::Size imageSize(const std::string& name);

  private:
    engine::Vec2 view(engine::Vec2 gl);

    headless::HeadlessPlatform platform_;
    primer::Launcher launcher_;
    float sx_ = 1, sy_ = 1;
};

// First child of `parent` (in drawing order) showing `image`, or null.
engine::Node* findByImage(const engine::Node& parent, const std::string& image);
// Middle of a node's bounding box, in its parent's space.
engine::Vec2 centreOf(const engine::Node& node);

bool contains(const std::vector<std::string>& lines, const std::string& line);
// Both coordinates within `tolerance`.
::testing::AssertionResult near(engine::Vec2 actual, engine::Vec2 expected,
                                float tolerance = 1e-3f);

struct SurfaceSize {
    int width, height;
};
// "800x480", to name parameterised cases.
std::string sizeName(const ::testing::TestParamInfo<SurfaceSize>& info);
// The surfaces the screens are checked at: 4:3, the 800-pixel rule, and a wide one.
inline const SurfaceSize kSurfaces[] = {{1024, 768}, {800, 480}, {1280, 800}};

}  // namespace screentest
