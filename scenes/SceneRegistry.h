#pragma once

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "scenes/SceneLayer.h"

namespace primer {

// A freshly built scene layer n, 1 to PrimerNumbers::kSceneLayers ("SampleLayerN"); null,
// with one log line, for any other n or a failed initialisation.
engine::RefPtr<SceneLayer> createSceneLayer(engine::Engine& engine, int n);

// The name of scene layer n's scene: "SampleLayerN".
std::string sceneLayerName(int n);

// Scene layer n alone on a scene named sceneLayerName(n); null where createSceneLayer is.
engine::RefPtr<engine::Scene> createSceneLayerScene(engine::Engine& engine, int n);

}  // namespace primer
