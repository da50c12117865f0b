#pragma once

#include <SDL.h>

#include <functional>
#include <map>

#include "engine/services/Application.h"
#include "engine/core/Director.h"
#include "platform/desktop/MessageDialog.h"

namespace desktop {

// Turns SDL's events into the engine's input: the left mouse button and every touchscreen
// finger become touches, the mouse wheel scrolls where the pointer is (the mouse is touch 0,
// fingers count from 1, several at once); Escape and Backspace are the back key; F11 and Alt+Enter
// switch the window between full screen and its own size; minimising the window sends the app to
// the background and restoring it brings it back. While the message dialog is up it gets the
// touches and the keys, and touches already down are cancelled for the scene. Positions arrive in
// surface pixels (the renderer's logical size maps them); a touch that begins on the bars beside a
// scaled surface is not the app's.
class EventPump {
  public:
    EventPump(engine::Director& director, MessageDialog& dialog)
        : director_(director), dialog_(dialog) {}

    // The lifecycle hooks' receiver; may stay null (no app yet).
    void setApplication(engine::Application* app) { app_ = app; }
    // The window that full screen applies to; may stay null (no window to switch).
    void setWindow(SDL_Window* window) { window_ = window; }
    // Told when the window's pixels must be drawn whole again (exposed, resized, restored,
    // shown), even where the frame has not changed.
    void setRepaint(std::function<void()> repaint) { repaint_ = std::move(repaint); }

    // Handles every pending event. False once the user closed the window.
    bool poll();
    void handle(const SDL_Event& event);

    // A touch in view coordinates, as the window's own mouse and fingers give them: while
    // the message dialog is up it takes them all.
    void touch(engine::TouchDispatcher::Phase phase, int id, engine::Vec2 view);
    // The mouse wheel, turned with the pointer at `view` (see Director::wheel); nothing while
    // the dialog is up or over the bars.
    void wheel(engine::Vec2 view, engine::Vec2 notches);

    bool quitRequested() const { return quit_; }
    bool inBackground() const { return background_; }
    std::size_t activeTouches() const { return active_.size(); }

  private:
    using Phase = engine::TouchDispatcher::Phase;
    bool onSurface(engine::Vec2 view) const;
    void fingerEvent(const SDL_TouchFingerEvent& e, Phase phase);
    void key(const SDL_Keysym& key);
    void toggleFullScreen();
    void windowEvent(const SDL_WindowEvent& e);
    void cancelSceneTouches();
    engine::Size surface() const { return director_.winSize(); }

    engine::Director& director_;
    MessageDialog& dialog_;
    engine::Application* app_ = nullptr;
    SDL_Window* window_ = nullptr;
    std::function<void()> repaint_;
    bool quit_ = false;
    bool background_ = false;
    bool mouseDown_ = false;
    engine::Vec2 pointer_;  // where the mouse last was, view coordinates: the wheel's place
    std::map<SDL_FingerID, int> fingers_;  // SDL finger -> touch id
    std::map<int, engine::Vec2> active_;   // touches the scene has seen begin
};

}  // namespace desktop
