/*
 * Builds the stage on which the scene tests run: a headless engine over a temporary folder of
 * generated images and sounds. imageSize supplies both the size each PNG is written with and the
 * size tests compute positions from, so the two cannot disagree. The constructor stores the scale
 * factors and surface size, show() puts a layer into a running scene, and tap, child and centreOf
 * then act on that layer. Reactions are read back as trace lines through traceOf.
 */
#include "tests/scenes/SceneFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>

#include "tests/support/TempDir.h"

namespace scenetest {

namespace {

// "dong_A_B.png": sizes follow A and B; the background is a full design screen.
engine::Size sizeOf(int a, int b) {
    // Width stays within 41 to 220 and height within 31 to 170; for "dong_42_1.png", 1566 % 180 =
    // 126 and 984 % 140 = 4 give 167 by 35.
    return {float(41 + (a * 37 + b * 12) % 180), float(31 + (a * 23 + b * 18) % 140)};
}

void writePng(const std::string& path, engine::Size size) {
    testsupport::writePng(path, std::uint32_t(size.width), std::uint32_t(size.height));
}

// One folder for the whole test run, removed at exit.
struct AssetFolder {
    testsupport::TempDir dir{"primer-scenes"};
    AssetFolder() {
        // The hyphen sets the background apart from "dong_37_1.png", which the loop below writes
        // as a separate image.
        writePng(dir.path("dong_37-1.png"), imageSize("dong_37-1.png"));
        for (int a = 1; a <= 90; ++a)
            for (int b = 1; b <= 5; ++b) {
                std::string name = "dong_" + std::to_string(a) + "_" + std::to_string(b) + ".png";
                writePng(dir.path(name), sizeOf(a, b));
            }
        for (const char* sound :
             {"taiyang.ogg", "daoshui.ogg", "baobihou.ogg", "beiduibaotonghou.ogg", "hai.ogg",
              "pipa.ogg", "pubu.ogg", "yu.ogg"})
            std::ofstream(dir.path(sound)) << "ogg";
    }
};

const std::string& assetDir() {
    // Made on the first call and shared by all fixtures, since writing hundreds of files for each
    // test would be slow.
    static AssetFolder folder;
    static const std::string path = folder.dir.path();
    return path;
}

headless::HeadlessOptions optionsFor(const SceneOptions& o) {
    headless::HeadlessOptions h;
    h.assetDir = assetDir();
    h.seed = o.seed;
    return h;
}

}  // namespace

engine::Size imageSize(const std::string& name) {
    if (name == "dong_37-1.png") return {1024, 768};
    int a = 0, b = 0;
    if (std::sscanf(name.c_str(), "dong_%d_%d.png", &a, &b) == 2) return sizeOf(a, b);
    return {};
}

SceneFixture::SceneFixture(SceneOptions options)
    : options_(options), platform_(optionsFor(options)) {
    platform_.settings().setFloat("WIDTH", options.width);
    platform_.settings().setFloat("HEIGHT", options.height);
    engine().director().setFrameSize({1024 * options.width, 768 * options.height});
    platform_.trace().clear();
}

primer::SceneLayer* SceneFixture::show(engine::RefPtr<primer::SceneLayer> layer) {
    // A plain pointer that owns nothing: it is valid only while the scene, or the test, holds the
    // layer.
    layer_ = layer.get();
    scene_ = engine::Scene::create(engine(), "SceneTest");
    scene_->addChild(layer);
    engine().director().runWithScene(scene_);
    platform_.frame();
    return layer_;
}

void SceneFixture::tap(engine::Vec2 p) {
    auto& d = engine().director();
    engine::Vec2 view = d.glToView(p);
    d.touchesBegan({{0, view}});
    platform_.frame();
    d.touchesEnded({{0, view}});
}

engine::Node* SceneFixture::child(int tag) const {
    return layer_ ? layer_->getChildByTag(tag) : nullptr;
}

engine::Vec2 SceneFixture::centreOf(int tag) const {
    engine::Node* node = child(tag);
    // A missing child yields a point far outside the window rather than a crash.
    if (!node) return {-1e6f, -1e6f};
    engine::Rect box = node->boundingBox();
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

std::vector<std::string> SceneFixture::traceOf(const std::string& kind) {
    std::vector<std::string> out;
    for (const std::string& line : platform_.trace().lines()) {
        auto space = line.find(' ');
        if (space == std::string::npos) continue;
        // The first word of a line is skipped and the kind must follow it whole: the added space
        // keeps "log" from matching a longer word.
        if (line.compare(space + 1, kind.size() + 1, kind + " ") == 0)
            out.push_back(line.substr(space + kind.size() + 2));
    }
    return out;
}

void expectNear(engine::Vec2 actual, engine::Vec2 expected, float eps) {
    EXPECT_NEAR(actual.x, expected.x, eps);
    EXPECT_NEAR(actual.y, expected.y, eps);
}

}  // namespace scenetest
