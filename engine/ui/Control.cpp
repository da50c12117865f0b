#include "engine/ui/Control.h"

#include "engine/core/Engine.h"

namespace engine {

Control::Control(Engine& engine) : engine_(engine) {}

Control::~Control() {
    unregister();
}

void Control::addTarget(unsigned events, Target target) {
    if (target) targets_.push_back({events, std::move(target)});
}

void Control::sendActions(Event event) {
    RefPtr<Control> keep(this);
    // By index over the count at the start: a target may add others.
    const std::size_t count = targets_.size();
    for (std::size_t i = 0; i < count && i < targets_.size(); ++i) {
        if (!(targets_[i].events & event)) continue;
        Target target = targets_[i].target;  // the call may clear the list
        target(this, event);
    }
}

bool Control::isTouchable() const {
    if (!isRunning() || !enabled_) return false;
    for (const Node* n = this; n; n = n->parent())
        if (!n->isVisible()) return false;
    return true;
}

void Control::onEnter() {
    engine_.director().touchDispatcher().addTargeted(this, RefPtr<Ref>(static_cast<Node*>(this)),
                                                     kTouchPriority, true);
    Node::onEnter();
}

void Control::unregister() {
    // Registered as the delegate base, whose address differs from this node's.
    engine_.director().touchDispatcher().remove(static_cast<TargetedTouchDelegate*>(this));
}

void Control::onExit() {
    unregister();
    Node::onExit();
}

Log* Control::misuseLog() const {
    return &engine_.log();
}

}  // namespace engine
