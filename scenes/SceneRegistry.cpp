#include "scenes/SceneRegistry.h"

#include <string>

#include "app/design/PrimerNumbers.h"
#include "scenes/SampleLayer1.h"
#include "scenes/SampleLayer10.h"
#include "scenes/SampleLayer2.h"
#include "scenes/SampleLayer3.h"
#include "scenes/SampleLayer4.h"
#include "scenes/SampleLayer5.h"
#include "scenes/SampleLayer6.h"
#include "scenes/SampleLayer7.h"
#include "scenes/SampleLayer8.h"
#include "scenes/SampleLayer9.h"

namespace primer::scenes {

engine::RefPtr<SceneLayer> createSceneLayer(engine::Engine& engine, int n) {
    engine::RefPtr<SceneLayer> layer;
    // One case a scene; keep it a plain switch.
    switch (n) {
        case 1:
            layer = SampleLayer1::create(engine);
            break;
        case 2:
            layer = SampleLayer2::create(engine);
            break;
        case 3:
            layer = SampleLayer3::create(engine);
            break;
        case 4:
            layer = SampleLayer4::create(engine);
            break;
        case 5:
            layer = SampleLayer5::create(engine);
            break;
        case 6:
            layer = SampleLayer6::create(engine);
            break;
        case 7:
            layer = SampleLayer7::create(engine);
            break;
        case 8:
            layer = SampleLayer8::create(engine);
            break;
        case 9:
            layer = SampleLayer9::create(engine);
            break;
        case 10:
            layer = SampleLayer10::create(engine);
            break;
        default:
            break;
    }
    if (!layer)
        engine.log().printf("scene layer %d not available (1 to %d)", n,
                            PrimerNumbers::kSceneLayers);
    return layer;
}

engine::RefPtr<engine::Scene> createSceneLayerScene(engine::Engine& engine, int n) {
    auto layer = createSceneLayer(engine, n);
    if (!layer) return nullptr;
    return engine::Scene::createWith(engine, "SampleLayer" + std::to_string(n), layer);
}

}  // namespace primer::scenes
