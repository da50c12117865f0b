/*
 * Keeps a layer's touch, key and wheel switches in step with the director's dispatchers. The
 * setters record the wish and act on it at once only while the layer runs; otherwise onEnter
 * registers from the recorded flags, and onExit takes the registrations back without clearing
 * them, so a layer that enters again gets the same input.
 */
#include "engine/core/Layer.h"

#include "engine/core/Engine.h"

namespace engine {

RefPtr<Layer> Layer::create(Engine& engine) {
    auto layer = makeRef<Layer>(engine);
    return layer->init() ? layer : nullptr;
}

Layer::Layer(Engine& engine) : engine_(engine) {}

Layer::~Layer() {
    // The casts pick the overload, as a layer is both kinds of touch delegate. The engine must
    // outlive its layers for these calls.
    engine_.director().touchDispatcher().remove(static_cast<TargetedTouchDelegate*>(this));
    engine_.director().touchDispatcher().remove(static_cast<StandardTouchDelegate*>(this));
    engine_.director().keypadDispatcher().remove(this);
}

bool Layer::init() {
    // The size is read once; a later setFrameSize does not resize the layer.
    setContentSize(engine_.director().winSize());
    return true;
}

void Layer::registerTouch() {
    auto& d = engine_.director().touchDispatcher();
    if (touchMode_ == TouchMode::OneByOne)
        d.addTargeted(this, RefPtr<Ref>(static_cast<Node*>(this)), touchPriority_, swallows_);
    else
        d.addStandard(this, RefPtr<Ref>(static_cast<Node*>(this)), touchPriority_);
}

void Layer::unregisterTouch() {
    auto& d = engine_.director().touchDispatcher();
    // Both lists are tried because setTouchMode has already stored the new mode, so touchMode_ no
    // longer tells which list holds the layer.
    d.remove(static_cast<TargetedTouchDelegate*>(this));
    d.remove(static_cast<StandardTouchDelegate*>(this));
}

void Layer::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!isRunning()) return;
    if (enabled)
        registerTouch();
    else
        unregisterTouch();
}

void Layer::setTouchMode(TouchMode mode) {
    touchMode_ = mode;
    // Leaving must come before joining, or the layer would stay registered under its old mode as
    // well.
    if (touchEnabled_ && isRunning()) unregisterTouch(), registerTouch();
}

void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    if (touchEnabled_ && isRunning()) unregisterTouch(), registerTouch();
}

void Layer::setSwallowsTouches(bool swallows) {
    swallows_ = swallows;
    if (touchEnabled_ && isRunning()) unregisterTouch(), registerTouch();
}

namespace {

// Flips a layer's registration with one of the director's delegate lists; only a layer in
// the running scene is on a list.
template <typename List, typename Delegate>
void setRegistered(bool& flag, bool enabled, bool running, List& list, Delegate* delegate,
                   Node* owner) {
    // Enabling twice therefore adds the delegate once.
    if (flag == enabled) return;
    flag = enabled;
    if (!running) return;
    if (enabled)
        list.add(delegate, RefPtr<Ref>(owner));
    else
        list.remove(delegate);
}

}  // namespace

void Layer::setKeypadEnabled(bool enabled) {
    setRegistered(keypadEnabled_, enabled, isRunning(), engine_.director().keypadDispatcher(),
                  static_cast<KeypadDelegate*>(this), this);
}

void Layer::setWheelEnabled(bool enabled) {
    setRegistered(wheelEnabled_, enabled, isRunning(), engine_.director().wheelDispatcher(),
                  static_cast<WheelDelegate*>(this), this);
}

void Layer::onEnter() {
    // Node::onEnter sets the running flag, so a subclass that enables touch before calling this
    // only sets the flag, and one that does so afterwards registers at once; either way it happens
    // once.
    if (touchEnabled_) registerTouch();
    if (keypadEnabled_)
        engine_.director().keypadDispatcher().add(this, RefPtr<Ref>(static_cast<Node*>(this)));
    if (wheelEnabled_)
        engine_.director().wheelDispatcher().add(this, RefPtr<Ref>(static_cast<Node*>(this)));
    Node::onEnter();
}

void Layer::onExit() {
    if (touchEnabled_) unregisterTouch();
    if (keypadEnabled_) engine_.director().keypadDispatcher().remove(this);
    if (wheelEnabled_) engine_.director().wheelDispatcher().remove(this);
    Node::onExit();
}

// Ends the walk up the parents that Node makes, so plain nodes below a layer report here, and a
// layer without a parent still has a log.
Log* Layer::misuseLog() const {
    return &engine_.log();
}

}  // namespace engine
