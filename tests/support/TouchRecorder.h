#pragma once

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Layer.h"

namespace testsupport {

// An all-at-once layer that records the ids of the touches that reach it, to show what a
// handler in front of it left over.
class TouchRecorder : public engine::Layer {
  public:
    static engine::RefPtr<TouchRecorder> addTo(engine::Node& parent, engine::Engine& engine) {
        auto layer = engine::makeRef<TouchRecorder>(engine);
        layer->init();
        layer->setTouchEnabled(true);
        parent.addChild(layer);
        return layer;
    }
    using Layer::Layer;

    void touchesBegan(const std::vector<engine::Touch*>& ts) override { record(began, ts); }
    void touchesEnded(const std::vector<engine::Touch*>& ts) override { record(ended, ts); }

    std::vector<int> began, ended;

  private:
    static void record(std::vector<int>& to, const std::vector<engine::Touch*>& ts) {
        for (engine::Touch* t : ts) to.push_back(t->id);
    }
};

}  // namespace testsupport
