/*
 * Makes a named scene whose content size is the director's winSize.
 */
#include "engine/Scene.h"

#include "engine/Engine.h"

namespace engine {

RefPtr<Scene> Scene::create(Engine& engine, std::string name) {
    return makeRef<Scene>(engine.director().winSize(), std::move(name));
}

}  // namespace engine
