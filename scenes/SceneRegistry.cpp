/*
 * Turns a scene number into a built layer, or into a scene holding it, through a table of creator
 * functions. An unknown number and a failed creation both end as a null layer, so they share one
 * log line. The scene factory passes that null on to its caller.
 */
#include "scenes/SceneRegistry.h"

#include <iterator>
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

namespace primer {

namespace {

// Each create returns a pointer to its own class; this wrapper converts it to the base pointer, so
// all of them fit one function pointer type.
template <class Layer>
engine::RefPtr<SceneLayer> make(engine::Engine& engine) {
    return Layer::create(engine);
}

// Entry n - 1 builds scene layer n: a new scene layer is one more row here.
constexpr engine::RefPtr<SceneLayer> (*kMakers[])(engine::Engine&) = {
    make<SampleLayer1>, make<SampleLayer2>,  make<SampleLayer3>, make<SampleLayer4>,
    make<SampleLayer5>, make<SampleLayer6>,  make<SampleLayer7>, make<SampleLayer8>,
    make<SampleLayer9>, make<SampleLayer10>,
};
// createSceneLayer checks n against kSceneLayers and not against the table, so a differing count
// could index past the end. It stops the build instead.
static_assert(std::size(kMakers) == PrimerNumbers::kSceneLayers,
              "PrimerNumbers::kSceneLayers counts the rows of the scene registry");

}  // namespace

engine::RefPtr<SceneLayer> createSceneLayer(engine::Engine& engine, int n) {
    engine::RefPtr<SceneLayer> layer;
    // With ten rows, n = 10 calls kMakers[9], while 0 and 11 skip the call and leave the layer
    // null.
    if (n >= 1 && n <= PrimerNumbers::kSceneLayers) layer = kMakers[n - 1](engine);
    if (!layer)
        engine.log().printf("scene layer %d not available (1 to %d)", n,
                            PrimerNumbers::kSceneLayers);
    return layer;
}

std::string sceneLayerName(int n) {
    // The number isn't checked: any n gets a name, whether or not such a layer exists.
    return "SampleLayer" + std::to_string(n);
}

engine::RefPtr<engine::Scene> createSceneLayerScene(engine::Engine& engine, int n) {
    auto layer = createSceneLayer(engine, n);
    if (!layer) return nullptr;
    return engine::Scene::createWith(engine, sceneLayerName(n), layer);
}

}  // namespace primer
