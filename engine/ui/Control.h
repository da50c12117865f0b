#pragma once

#include <functional>
#include <vector>

#include "engine/core/Node.h"
#include "engine/input/TouchDispatcher.h"

namespace engine {

class Engine;

// A small node that takes touches itself, without being a full-window Layer: while it is
// in the running scene it is a targeted touch delegate at kTouchPriority (ahead of
// ordinary layers and scroll views, behind menus) and swallows the touches it claims.
// Subclasses decide in touchBegan which touches are theirs (isTouchable() first).
//
// It reports events to targets registered for them. A target may change the control or
// replace the scene from its call; targets added during a report are called from the next
// report on.
class Control : public Node, public TargetedTouchDelegate {
  public:
    static constexpr int kTouchPriority = -1;

    enum Event : unsigned {
        ValueChanged = 1u << 0,
        TouchCancelled = 1u << 1,
    };
    using Target = std::function<void(Control*, Event)>;

    explicit Control(Engine& engine);
    ~Control() override;

    Engine& engine() const { return engine_; }
    // Calls `target` for every event in the mask `events`.
    void addTarget(unsigned events, Target target);
    void removeAllTargets() { targets_.clear(); }
    void sendActions(Event event);

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }

    bool touchBegan(Touch&) override { return false; }
    void onEnter() override;
    void onExit() override;

  protected:
    // Running, enabled, and shown together with all its ancestors.
    bool isTouchable() const;
    Log* misuseLog() const override;

  private:
    void unregister();

    struct Registered {
        unsigned events;
        Target target;
    };
    Engine& engine_;
    std::vector<Registered> targets_;
    bool enabled_ = true;
};

}  // namespace engine
