#pragma once

#include "engine/input/KeypadDispatcher.h"
#include "engine/core/Node.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/WheelDispatcher.h"

namespace engine {

class Engine;

// A full-window node that can take touches, the back key and the mouse wheel. Touch, key
// and wheel delivery are registered while the layer is in the running scene.
class Layer : public Node,
              public TargetedTouchDelegate,
              public StandardTouchDelegate,
              public KeypadDelegate,
              public WheelDelegate {
  public:
    enum class TouchMode { AllAtOnce, OneByOne };

    static RefPtr<Layer> create(Engine& engine);
    // The usual two-step making of a layer subclass T (constructed from the engine): builds
    // it, runs its init() and hands it over; null when init() fails.
    template <typename T>
    static RefPtr<T> createInitialised(Engine& engine) {
        auto layer = makeRef<T>(engine);
        return layer->init() ? layer : nullptr;
    }
    explicit Layer(Engine& engine);
    ~Layer() override;

    // The base initialisation: the layer covers the window. Subclasses call it first.
    [[nodiscard]] virtual bool init();

    Engine& engine() const { return engine_; }

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchMode(TouchMode mode);
    void setTouchPriority(int priority);
    // One-by-one mode only: a claimed touch is kept from handlers after this one.
    void setSwallowsTouches(bool swallows);
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }
    void setWheelEnabled(bool enabled);
    bool isWheelEnabled() const { return wheelEnabled_; }

    bool touchBegan(Touch&) override { return false; }
    bool wheelTurned(Vec2, Vec2) override { return false; }

    void onEnter() override;
    void onExit() override;

  protected:
    Log* misuseLog() const override;

  private:
    void registerTouch();
    void unregisterTouch();

    Engine& engine_;
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool wheelEnabled_ = false;
    TouchMode touchMode_ = TouchMode::AllAtOnce;
    int touchPriority_ = 0;
    bool swallows_ = true;
};

}  // namespace engine
