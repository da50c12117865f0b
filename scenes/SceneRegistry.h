#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "scenes/SceneLayer.h"

namespace primer::scenes {

// A freshly built scene layer n, 1 to 10 (SampleLayer1 to SampleLayer10); null, with one
// log line, for any other n or a failed initialisation.
engine::RefPtr<SceneLayer> createSceneLayer(engine::Engine& engine, int n);

// Scene layer n alone on a scene named "SampleLayerN"; null where createSceneLayer is.
engine::RefPtr<engine::Scene> createSceneLayerScene(engine::Engine& engine, int n);

}  // namespace primer::scenes
