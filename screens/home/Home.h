#pragma once

#include "engine/Engine.h"
#include "engine/Scene.h"

namespace primer {

// Placeholder until the title screen lands: an empty scene named after it.
class Home {
public:
    static engine::RefPtr<engine::Scene> scene(engine::Engine& engine) {
        return engine::Scene::create(engine, "Home");
    }
};

}  // namespace primer
