#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/HostCallDispatcher.h"
#include "engine/input/KeypadDispatcher.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/input/WheelDispatcher.h"
#include "engine/services/Services.h"

namespace engine {

// Runs one scene at a time and drives it a frame at a time from `mainLoop(dt)`.
//
// A replacement through a fade runs over `duration` seconds: the old scene darkens to black
// in the first half, the new one brightens from black in the second. Hook order: the old
// scene's onExitTransitionDidStart, then the new scene's onEnter as the fade starts; at its
// end the old scene's onExit (and clean-up), the new scene's onEnterTransitionDidFinish,
// then the old scene is released (destroyed unless someone else holds it). Without a fade
// all of that happens in one frame. Touches are not delivered while a fade runs.
class Director {
  public:
    explicit Director(Services& services);
    ~Director();

    // The drawing surface in pixels; the window is the surface (no design resolution).
    bool hasView() const { return hasView_; }
    void setFrameSize(Size size);
    Size winSize() const { return frameSize_; }
    Vec2 visibleOrigin() const { return {0, 0}; }
    Size visibleSize() const { return frameSize_; }

    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double animationInterval() const { return interval_; }

    // Scene requests take effect at the end of the frame, after the actions; of several in
    // one frame (or during a fade) the last wins. A request made with a maker builds its
    // scene only then, so a request that another replaces builds nothing. The trace shows
    // the fade ("transition fade D NAME") when it starts, only for the request that runs.
    using SceneMaker = std::function<RefPtr<Scene>()>;
    void runWithScene(RefPtr<Scene> scene);
    void replaceScene(RefPtr<Scene> scene, float fadeDuration);
    void replaceScene(SceneMaker makeScene, float fadeDuration);
    // The scene that is running; during a fade, the one being left.
    Scene* runningScene() const { return running_.get(); }
    bool isInTransition() const { return incoming_ != nullptr; }

    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    // One frame: the host's posted calls, timers and actions (unless paused), the fade, a
    // pending scene, drawing.
    void mainLoop(float dt);
    // Hands what the Java host has posted to its inbox to the host-call delegates now, as
    // the start of a frame does; for a script, whose input lands between frames.
    void deliverHostCalls();
    void drawFrame();
    std::uint64_t frames() const { return frames_; }

    // Input, in view coordinates (origin top left), from any source: a window, a Java host or
    // a script. Each coordinate is brought into [-kInputBound, kInputBound] view pixels before
    // anything reads it, so no handler's arithmetic meets an infinite or absurd value; a NaN
    // keeps the touch's last coordinate (0 for a touch that begins so).
    static constexpr float kInputBound = 1e6f;
    // One phase of the touches in `touches` (id and place each), whatever its source.
    void deliver(TouchDispatcher::Phase phase, const std::vector<std::pair<int, Vec2>>& touches);
    void touchesBegan(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesMoved(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesEnded(const std::vector<std::pair<int, Vec2>>& touches);
    void touchesCancelled(const std::vector<std::pair<int, Vec2>>& touches);
    void keyBack();
    // The mouse wheel turned by `notches` (y > 0 away from the user, x > 0 to the right)
    // with the pointer at `view`; like touches, not delivered during a fade. Coordinates
    // are bounded as a touch's (a NaN is 0), and so are the notches, to ±kWheelBound.
    static constexpr float kWheelBound = 1000;
    void wheel(Vec2 view, Vec2 notches);

    TouchDispatcher& touchDispatcher() { return touches_; }
    KeypadDispatcher& keypadDispatcher() { return keypad_; }
    WheelDispatcher& wheelDispatcher() { return wheel_; }
    // Delivered also while paused or during a fade: a host's news is not input.
    HostCallDispatcher& hostCallDispatcher() { return hostCalls_; }

    Vec2 viewToGL(Vec2 view) const { return {view.x, frameSize_.height - view.y}; }
    Vec2 glToView(Vec2 gl) const { return {gl.x, frameSize_.height - gl.y}; }

  private:
    void tick(Scene& scene, Node& node, float dt);
    void startPending();
    void finishTransition();

    Services& services_;
    bool hasView_ = false;
    Size frameSize_;
    double interval_ = 1.0 / 60;
    bool paused_ = false;
    std::uint64_t frames_ = 0;

    RefPtr<Scene> running_;
    SceneMaker pending_;
    float pendingFade_ = 0;
    RefPtr<Scene> incoming_;
    double fadeDuration_ = 0;
    double fadeElapsed_ = 0;

    TouchDispatcher touches_;
    KeypadDispatcher keypad_;
    WheelDispatcher wheel_;
    HostCallDispatcher hostCalls_;
    std::map<int, Touch> activeTouches_;
    std::vector<RefPtr<Node>> tickStack_;  // the children being stepped, every level
};

}  // namespace engine
