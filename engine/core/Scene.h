#pragma once

#include <string>

#include "engine/core/Node.h"

namespace engine {

class Engine;

// The root of a screen's tree. Its name shows in traces ("scene Home").
class Scene : public Node {
  public:
    static RefPtr<Scene> create(Engine& engine, std::string name);
    // A new scene named `name` with `layer` as its only child; empty when the layer is null
    // (a screen whose initialisation failed).
    static RefPtr<Scene> createWith(Engine& engine, std::string name, RefPtr<Node> layer) {
        auto scene = create(engine, std::move(name));
        if (layer) scene->addChild(std::move(layer));
        return scene;
    }
    Scene(Size size, std::string name) : name_(std::move(name)) { setContentSize(size); }
    const std::string& name() const { return name_; }

    // The director numbers each frame's action step and marks it here while it runs.
    void setActionStep(std::uint64_t step) { actionStep_ = step; }
    std::uint64_t actionStepInProgress() const override { return actionStep_; }

  private:
    std::string name_;
    std::uint64_t actionStep_ = 0;
};

}  // namespace engine
