/*
 * Builds a named scene whose content size is the director's window size.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"

namespace engine {

RefPtr<Scene> Scene::create(Engine& engine, std::string name) {
    return makeRef<Scene>(engine.director().winSize(), std::move(name));
}

}  // namespace engine
