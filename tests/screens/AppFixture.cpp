/*
 * Runs the whole app without a screen for the tests of its screens. The constructor only builds
 * the platform and the launcher, which leaves room to change settings; launch() then starts the
 * renderer and reads the scale factors. After that, tests step frames, send touches through the
 * director and read results from the running scene or the trace. The free functions at the end
 * find nodes and compare points.
 */
#include "tests/screens/AppFixture.h"

#include <algorithm>
#include <cmath>

namespace screentest {

namespace {
headless::HeadlessOptions options(const std::string& assetDir) {
    headless::HeadlessOptions o;
    o.assetDir = assetDir;
    return o;
}
}  // namespace

AppFixture::AppFixture() : AppFixture(PRIMER_TEST_ASSETS) {}

// The launcher is given the platform's engine, so the platform has to be built first; the order of
// the members in the class ensures that.
AppFixture::AppFixture(const std::string& assetDir)
    : platform_(options(assetDir)), launcher_(platform_.engine()) {}

void AppFixture::launch(int width, int height) {
    launcher_.rendererInit(width, height);
    // Read after rendererInit(), so design() uses the factors in force from then on. Before
    // launch() both are 1.
    sx_ = engine().settings().getFloat("WIDTH");
    sy_ = engine().settings().getFloat("HEIGHT");
    platform_.frame();
}

std::string AppFixture::sceneName() {
    auto* scene = platform_.engine().director().runningScene();
    return scene ? scene->name() : std::string();
}

engine::Layer* AppFixture::screen() {
    auto* scene = platform_.engine().director().runningScene();
    // Null covers three cases: no running scene, a scene without children, and a first child that
    // isn't a layer.
    if (!scene || scene->children().empty()) return nullptr;
    return dynamic_cast<engine::Layer*>(scene->children().front().get());
}

bool AppFixture::runUntilScene(const std::string& name, double limit) {
    auto& director = engine().director();
    // The check comes before each frame, so a scene that is already there costs none. The default
    // limit of 3 gives 180 frames, and the check after the loop covers the last one.
    for (int i = 0; i < int(limit * 60); ++i) {
        if (sceneName() == name && !director.isInTransition()) return true;
        platform_.frame();
    }
    return sceneName() == name && !director.isInTransition();
}

void AppFixture::show(engine::RefPtr<engine::Scene> scene) {
    engine().director().replaceScene(std::move(scene), 0);
    platform_.frame();
}

engine::Vec2 AppFixture::view(engine::Vec2 gl) {
    return platform_.engine().director().glToView(gl);
}

// The touch phases all use id 0, so a test acts as a single finger.
void AppFixture::down(engine::Vec2 at) {
    engine().director().touchesBegan({{0, view(at)}});
}
void AppFixture::move(engine::Vec2 at) {
    engine().director().touchesMoved({{0, view(at)}});
}
void AppFixture::up(engine::Vec2 at) {
    engine().director().touchesEnded({{0, view(at)}});
}
void AppFixture::cancel(engine::Vec2 at) {
    engine().director().touchesCancelled({{0, view(at)}});
}
void AppFixture::tap(engine::Vec2 at) {
    down(at);
    // A frame passes between down and up, so the screen gets to update while the finger is held.
    platform_.frame();
    up(at);
    platform_.frame();
}

std::vector<std::string> AppFixture::traceOf(const std::string& kind) {
    std::vector<std::string> out;
    const std::string infix = " " + kind + " ";
    for (const auto& line : platform_.trace().lines()) {
        // A line is a time, the kind and the text, split by spaces. Matching at the first space
        // keeps a kind that merely occurs in the text from counting: "0.5 effect volume 1" yields
        // "volume 1" for "effect".
        auto at = line.find(' ');
        if (at != std::string::npos && line.compare(at, infix.size(), infix) == 0)
            out.push_back(line.substr(at + infix.size()));
    }
    return out;
}

engine::Size AppFixture::imageSize(const std::string& name) {
    auto texture = engine().textures().get(name);
    return texture ? texture->pixelSize() : engine::Size();
}

engine::Node* findByImage(const engine::Node& parent, const std::string& image) {
    for (const auto& child : parent.children())
        if (child->describe() == image) return child.get();
    return nullptr;
}

engine::Vec2 centreOf(const engine::Node& node) {
    // Uses the box and not the position, which is the middle only for a centred anchor.
    engine::Rect box = node.boundingBox();
    return {box.minX() + box.size.width / 2, box.minY() + box.size.height / 2};
}

bool contains(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

::testing::AssertionResult near(engine::Vec2 actual, engine::Vec2 expected, float tolerance) {
    // The tolerance applies to each axis by itself, and a difference equal to it still passes.
    if (std::abs(actual.x - expected.x) <= tolerance &&
        std::abs(actual.y - expected.y) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << actual.x << ", " << actual.y << ") is not ("
                                         << expected.x << ", " << expected.y << ")";
}

std::string sizeName(const ::testing::TestParamInfo<SurfaceSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

}  // namespace screentest
