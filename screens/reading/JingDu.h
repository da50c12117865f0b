#pragma once

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace primer {

// Stands in for the reading screen until it is built: an empty scene under its name.
class JingDu {
  public:
    static engine::RefPtr<engine::Scene> scene(engine::Engine& engine) {
        engine.log().printf("JingDu");
        return engine::Scene::create(engine, "JingDu");
    }
};

}  // namespace primer
