/*
 * Turns SDL's queued events into what the game understands: touches, wheel notches, the back key
 * and the app's moves to and from the background. Mouse and finger events both end in touch, which
 * hands them to the dialog while it is open and to the director otherwise. The touches the scene
 * holds are kept in active_ with their last places, which decides whether a later move or end
 * still reaches the scene. Once quit_ is set, nothing here clears it, so every later poll returns
 * false.
 */
#include "platform/desktop/EventPump.h"

#include <algorithm>

namespace desktop {

bool EventPump::poll() {
    // The queue is emptied even after a quit, so events behind it are still handled before false
    // is returned.
    SDL_Event e;
    while (SDL_PollEvent(&e)) handle(e);
    return !quit_;
}

void EventPump::handle(const SDL_Event& e) {
    // Checked before each event: once the dialog is open it takes the releases too, so the scene
    // would never hear its held touches end.
    if (dialog_.isOpen()) cancelSceneTouches();
    switch (e.type) {
        case SDL_QUIT:
            quit_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Fingers arrive as finger events; SDL's mouse copies of them are dropped.
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID ||
                !onSurface({float(e.button.x), float(e.button.y)}))
                break;
            mouseDown_ = true;
            // The mouse is touch 0 and fingers count from 1, so the two never share an entry in
            // active_.
            touch(Phase::Began, 0, {float(e.button.x), float(e.button.y)});
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            // Kept with no button down as well, since the wheel case takes its place from here.
            pointer_ = {float(e.motion.x), float(e.motion.y)};
            if (mouseDown_) touch(Phase::Moved, 0, pointer_);
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // Fractions from a touchpad; some systems report the wheel turned the other way.
            float k = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            wheel(pointer_, {k * e.wheel.preciseX, k * e.wheel.preciseY});
            break;
        }
        case SDL_MOUSEBUTTONUP:
            if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID ||
                !mouseDown_)
                break;
            // No surface test on release: a drag let go over the bars must still end.
            mouseDown_ = false;
            touch(Phase::Ended, 0, {float(e.button.x), float(e.button.y)});
            break;
        case SDL_FINGERDOWN:
            fingerEvent(e.tfinger, Phase::Began);
            break;
        case SDL_FINGERMOTION:
            fingerEvent(e.tfinger, Phase::Moved);
            break;
        case SDL_FINGERUP:
            fingerEvent(e.tfinger, Phase::Ended);
            break;
        case SDL_KEYDOWN:
            // A held key counts once; its repeats would flip full screen or go back again and
            // again.
            if (!e.key.repeat) key(e.key.keysym);
            break;
        case SDL_WINDOWEVENT:
            windowEvent(e.window);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            // Minimising sets the same flag, so when both events come the app is told only once.
            if (!background_ && app_) app_->applicationDidEnterBackground();
            background_ = true;
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (background_ && app_) app_->applicationWillEnterForeground();
            background_ = false;
            break;
        default:
            break;
    }
}

void EventPump::fingerEvent(const SDL_TouchFingerEvent& f, Phase phase) {
    // Finger positions are fractions of the window.
    engine::Vec2 view{f.x * surface().width, f.y * surface().height};
    auto it = fingers_.find(f.fingerId);
    if (phase == Phase::Began) {
        if (it == fingers_.end() && !onSurface(view)) return;
        // The smallest id no other finger holds, so ids stay small and are reused.
        int id = 1;
        if (it != fingers_.end()) {
            id = it->second;
        } else {
            // With ids 1 and 3 held, 1 is taken and 2 is not, so the new finger gets 2.
            auto used = [&](int n) {
                return std::any_of(fingers_.begin(), fingers_.end(),
                                   [n](const auto& f) { return f.second == n; });
            };
            while (used(id)) ++id;
            fingers_[f.fingerId] = id;
        }
        touch(phase, id, view);
        return;
    }
    // A finger that came down beside the surface has no entry, so its moves and lift are dropped.
    if (it == fingers_.end()) return;
    int id = it->second;
    // The id is copied out first because erasing invalidates the iterator; it is freed even when
    // the dialog takes the lift.
    if (phase == Phase::Ended) fingers_.erase(it);
    touch(phase, id, view);
}

bool EventPump::onSurface(engine::Vec2 view) const {
    engine::Size s = surface();
    // The far edges are outside: at a width of 1024, x = 1023.5 is in and 1024 is out.
    return view.x >= 0 && view.y >= 0 && view.x < s.width && view.y < s.height;
}

void EventPump::wheel(engine::Vec2 view, engine::Vec2 notches) {
    // The dialog has nothing to scroll, and the bars beside the surface are not the app's.
    if (dialog_.isOpen() || !onSurface(view)) return;
    director_.wheel(view, notches);
}

void EventPump::touch(Phase phase, int id, engine::Vec2 view) {
    if (dialog_.isOpen()) {
        if (phase == Phase::Began) dialog_.pointerDown(view, surface());
        if (phase == Phase::Ended) dialog_.pointerUp(view, surface());
        return;
    }
    // A touch the scene never saw begin is not the scene's to move or end.
    if (phase != Phase::Began && !active_.count(id)) return;
    if (phase == Phase::Began || phase == Phase::Moved)
        active_[id] = view;
    else
        active_.erase(id);
    director_.deliver(phase, {{id, view}});
}

void EventPump::cancelSceneTouches() {
    if (active_.empty()) return;
    std::vector<std::pair<int, engine::Vec2>> list(active_.begin(), active_.end());
    // Emptied before the director is told, so a call back into here finds nothing to cancel twice.
    active_.clear();
    director_.touchesCancelled(list);
}

void EventPump::key(const SDL_Keysym& keysym) {
    SDL_Keycode k = keysym.sym;
    bool enter = k == SDLK_RETURN || k == SDLK_KP_ENTER;
    // Ahead of the dialog's keys, so full screen works while it is open and Alt+Enter does not
    // dismiss it.
    if (k == SDLK_F11 || (enter && (keysym.mod & KMOD_ALT))) {
        toggleFullScreen();
        return;
    }
    bool back = k == SDLK_ESCAPE || k == SDLK_BACKSPACE || k == SDLK_AC_BACK;
    if (dialog_.isOpen()) {
        if (back || enter || k == SDLK_SPACE) dialog_.dismiss();
        return;
    }
    if (back) director_.keyBack();
}

void EventPump::toggleFullScreen() {
    if (!window_) return;
    // The desktop's own mode: no change of video mode, the surface is scaled to it.
    bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
    // The desktop mode's flag contains the SDL_WINDOW_FULLSCREEN bit, so the test above recognises
    // it when switching back.
    SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void EventPump::windowEvent(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (repaint_) repaint_();
            break;
        default:
            break;
    }
    // A restore passes through both halves: repainted above, then brought to the foreground here.
    if (w.event == SDL_WINDOWEVENT_CLOSE) {
        quit_ = true;
    } else if (w.event == SDL_WINDOWEVENT_MINIMIZED && !background_) {
        background_ = true;
        if (app_) app_->applicationDidEnterBackground();
    } else if (w.event == SDL_WINDOWEVENT_RESTORED && background_) {
        background_ = false;
        if (app_) app_->applicationWillEnterForeground();
    }
}

}  // namespace desktop
