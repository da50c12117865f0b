/*
 * Advances the game by one frame per mainLoop call: posted host calls, then timers and actions
 * down the scene tree, the fade clock, a requested scene change and drawing. A request waits in
 * pending_ as a maker, becomes incoming_ when it fades in over a running scene, and ends up in
 * running_. Input arrives between those steps, is bounded and flipped to bottom-left coordinates,
 * then goes to the dispatchers unless a fade is on.
 */
#include "engine/core/Director.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/base/Format.h"

namespace engine {

Director::Director(Services& services) : services_(services) {}

Director::~Director() {
    // Let the scenes leave properly while the dispatchers still exist.
    for (RefPtr<Scene>* s : {&incoming_, &running_}) {
        if (!*s) continue;
        if ((*s)->isRunning()) (*s)->onExit();
        (*s)->cleanup();
        s->reset();
    }
    // A waiting maker can hold a built scene. Members die in reverse order of declaration, so the
    // dispatchers would go before pending_, yet a Layer's destructor still calls them.
    pending_ = nullptr;
}

void Director::setFrameSize(Size size) {
    frameSize_ = size;
    hasView_ = true;
}

void Director::runWithScene(RefPtr<Scene> scene) {
    replaceScene(std::move(scene), 0);
}

void Director::replaceScene(RefPtr<Scene> scene, float fadeDuration) {
    if (!scene) return;
    // A ready scene is wrapped as a maker so that both kinds of request share one slot; the lambda
    // keeps the scene alive until then.
    replaceScene([scene = std::move(scene)] { return scene; }, fadeDuration);
}

void Director::replaceScene(SceneMaker makeScene, float fadeDuration) {
    if (!makeScene) return;
    pending_ = std::move(makeScene);
    pendingFade_ = fadeDuration;
}

void Director::tick(Scene& scene, Node& node, float dt) {
    RefPtr<Node> keep(&node);
    node.stepTimers(dt);
    // A timer may have taken the node out of the scene; its actions and children are then left
    // alone.
    if (!node.isRunning()) return;
    // Actions run from the callbacks of this step wait for the next frame's.
    scene.setActionStep(frames_);
    node.stepActions(dt);
    scene.setActionStep(0);
    // The children as they are now, held on one stack shared by every level so that a
    // frame allocates nothing once it has grown: a callback may remove or add children.
    std::size_t base = tickStack_.size();
    const auto& children = node.children();
    tickStack_.insert(tickStack_.end(), children.begin(), children.end());
    std::size_t end = tickStack_.size();
    // Each level owns the range [base, end). With two children at 0 and 1, the first child's three
    // children take 2 to 4 and are dropped again before index 1 is read.
    for (std::size_t i = base; i < end; ++i) {
        Node* child = tickStack_[i].get();  // by index: deeper levels may move the storage
        // An earlier sibling's callback may have removed this child or moved it to another parent.
        if (child->parent() == &node && child->isRunning()) tick(scene, *child, dt);
    }
    tickStack_.resize(base);
}

void Director::startPending() {
    // Taken out first: building the scene may ask for another one.
    SceneMaker make = std::exchange(pending_, nullptr);
    RefPtr<Scene> next = make();
    if (!next) {
        services_.log.write("the requested scene could not be built");
        return;
    }
    if (pendingFade_ > 0)
        services_.trace.event("transition",
                              "fade " + formatNumber(pendingFade_) + " " + next->name());
    // A fade needs a scene to leave; with none running, the new scene enters at once.
    if (pendingFade_ > 0 && running_) {
        running_->onExitTransitionDidStart();
        incoming_ = next;
        fadeDuration_ = pendingFade_;
        fadeElapsed_ = 0;
        incoming_->onEnter();
        return;
    }
    RefPtr<Scene> old = std::move(running_);
    if (old) {
        old->onExitTransitionDidStart();
        old->onExit();
        old->cleanup();
    }
    // Set before the hooks, so that they find the new scene through runningScene().
    running_ = next;
    running_->onEnter();
    running_->onEnterTransitionDidFinish();
    services_.trace.event("scene", running_->name());
}

// The new scene had its onEnter when the fade began, so only the closing hook is left for it. The
// slots change first: the old scene's onExit already sees the new one as running.
void Director::finishTransition() {
    RefPtr<Scene> old = std::move(running_);
    running_ = std::move(incoming_);
    old->onExit();
    old->cleanup();
    running_->onEnterTransitionDidFinish();
    services_.trace.event("scene", running_->name());
}

void Director::mainLoop(float dt) {
    // Counted before any tick, so the action step number is at least 1; 0 stands for no step under
    // way.
    ++frames_;
    deliverHostCalls();
    if (!paused_) {
        if (RefPtr<Scene> s = running_) tick(*s, *s, dt);
        if (RefPtr<Scene> s = incoming_) tick(*s, *s, dt);
        if (incoming_) {
            fadeElapsed_ += dt;
            // The small margin absorbs rounding in the summed frame times, which could otherwise
            // cost the fade an extra frame.
            if (fadeElapsed_ + 1e-6 >= fadeDuration_) finishTransition();
        }
    }
    // Runs while paused too. A request made during a fade waits for its end and can start in the
    // same frame that finishes it.
    if (pending_ && !incoming_) startPending();
    drawFrame();
}

void Director::deliverHostCalls() {
    for (const HostCall& call : services_.javaHost.inbox().take()) hostCalls_.deliver(call);
}

void Director::drawFrame() {
    Renderer& r = services_.renderer;
    r.beginFrame(frameSize_);
    if (incoming_) {
        // For a 2 second fade, half is 1: at 0.5 s the old scene is under black of alpha 128, at 1
        // s the new one is under 255, and at 1.5 s it is back to 128. Half is above 0 because only
        // a positive fade sets incoming_.
        double half = fadeDuration_ / 2;
        bool second = fadeElapsed_ >= half;
        Scene* shown = second ? incoming_.get() : running_.get();
        double f = second ? 1.0 - (fadeElapsed_ - half) / half : fadeElapsed_ / half;
        shown->visit(r, AffineTransform::identity());
        auto alpha = std::uint8_t(std::clamp(f, 0.0, 1.0) * 255.0 + 0.5);
        r.fillRect({0, 0, frameSize_.width, frameSize_.height}, {0, 0, 0}, alpha);
    } else if (running_) {
        running_->visit(r, AffineTransform::identity());
    }
    r.endFrame();
}

namespace {
float bounded(float v, float last) {
    // Tested first because clamp's comparisons are false for a NaN and would hand it back
    // unchanged.
    if (std::isnan(v)) return last;
    return std::clamp(v, -Director::kInputBound, Director::kInputBound);
}
}  // namespace

void Director::deliver(TouchDispatcher::Phase phase,
                       const std::vector<std::pair<int, Vec2>>& input) {
    using Phase = TouchDispatcher::Phase;
    if (isInTransition() || !running_) {
        // Nothing reaches the screens during a fade; forget touches that end meanwhile.
        if (phase == Phase::Ended || phase == Phase::Cancelled)
            for (auto& [id, p] : input) activeTouches_.erase(id);
        return;
    }
    std::vector<Touch*> list;
    for (auto& [id, raw] : input) {
        auto known = activeTouches_.find(id);
        Vec2 last = phase != Phase::Began && known != activeTouches_.end()
                        ? known->second.viewLocation
                        : Vec2();
        Vec2 view(bounded(raw.x, last.x), bounded(raw.y, last.y));
        // In a window 480 high, a view y of 100 becomes 380.
        Vec2 gl = viewToGL(view);
        if (phase == Phase::Began) {
            activeTouches_[id] = Touch{id, view, gl, gl, gl};
        } else if (!activeTouches_.count(id)) {
            continue;  // its start was not seen
        } else {
            Touch& t = activeTouches_[id];
            t.previousLocation = t.location;
            t.viewLocation = view;
            t.location = gl;
        }
        // Map entries keep their address when others are inserted, so pointers gathered earlier in
        // this loop stay valid.
        list.push_back(&activeTouches_[id]);
    }
    if (list.empty()) return;
    // Ended touches are erased only after the dispatch, since the list points into the map.
    touches_.dispatch(phase, list);
    if (phase == Phase::Ended || phase == Phase::Cancelled)
        for (auto& [id, p] : input) activeTouches_.erase(id);
}

void Director::touchesBegan(const std::vector<std::pair<int, Vec2>>& t) {
    deliver(TouchDispatcher::Phase::Began, t);
}
void Director::touchesMoved(const std::vector<std::pair<int, Vec2>>& t) {
    deliver(TouchDispatcher::Phase::Moved, t);
}
void Director::touchesEnded(const std::vector<std::pair<int, Vec2>>& t) {
    deliver(TouchDispatcher::Phase::Ended, t);
}
void Director::touchesCancelled(const std::vector<std::pair<int, Vec2>>& t) {
    deliver(TouchDispatcher::Phase::Cancelled, t);
}

void Director::keyBack() {
    if (!isInTransition()) keypad_.backClicked();
}

void Director::wheel(Vec2 view, Vec2 notches) {
    if (isInTransition() || !running_) return;
    auto turn = [](float v) {
        return std::isnan(v) ? 0.0f : std::clamp(v, -kWheelBound, kWheelBound);
    };
    // The wheel keeps no state between calls, so a NaN has no last coordinate to fall back on and
    // becomes 0.
    Vec2 at(bounded(view.x, 0), bounded(view.y, 0));
    wheel_.turned(viewToGL(at), {turn(notches.x), turn(notches.y)});
}

}  // namespace engine
