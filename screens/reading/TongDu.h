#pragma once

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace primer {

// Stands in for the reading screen until it is built: an empty scene under its name.
class TongDu {
  public:
    static engine::RefPtr<engine::Scene> scene(engine::Engine& engine) {
        engine.log().printf("TongDu");
        return engine::Scene::create(engine, "TongDu");
    }
};

}  // namespace primer
