#include "scenes/SceneRegistry.h"

#include <string>

namespace primer::scenes {

engine::RefPtr<SceneLayer> createSceneLayer(engine::Engine& engine, int n) {
    engine::RefPtr<SceneLayer> layer;
    // One case a scene; keep it a plain switch.
    switch (n) {
        default:
            break;
    }
    if (!layer) engine.log().printf("scene layer %d not available (1 to %d)", n, kSceneLayerCount);
    return layer;
}

engine::RefPtr<engine::Scene> createSceneLayerScene(engine::Engine& engine, int n) {
    auto layer = createSceneLayer(engine, n);
    if (!layer) return nullptr;
    auto scene = engine::Scene::create(engine, "SampleLayer" + std::to_string(n));
    scene->addChild(layer);
    return scene;
}

}  // namespace primer::scenes
