/*
 * Builds hand-made SDL events for tests to pass to the platform's event handler, and records as
 * text what then reaches a layer. The builders fill in just the fields set below and leave the
 * rest at zero. The recorder appends touches and wheel turns to one list in arrival order, so a
 * test can compare a whole sequence at once; back presses are only counted.
 */
#pragma once

#include <SDL.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/input/Touch.h"

namespace desktoptest {

// Writes down every touch event it is given: "began 0 100,568" (id, GL location).
class RecordingLayer : public engine::Layer {
  public:
    using Layer::Layer;
    std::vector<std::string> events;
    int backs = 0;

    void touchesBegan(const std::vector<engine::Touch*>& t) override { note("began", t); }
    void touchesMoved(const std::vector<engine::Touch*>& t) override { note("moved", t); }
    void touchesEnded(const std::vector<engine::Touch*>& t) override { note("ended", t); }
    void touchesCancelled(const std::vector<engine::Touch*>& t) override { note("cancelled", t); }
    void keyBackClicked() override { ++backs; }
    // "wheel 100,568 0,-1": where (GL) and how far.
    bool wheelTurned(engine::Vec2 at, engine::Vec2 notches) override {
        // The casts drop the fraction, so a position of 100.7 is written as 100.
        events.push_back("wheel " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) +
                         " " + number(notches.x) + "," + number(notches.y));
        return true;
    }

  private:
    static std::string number(float v) {
        char buf[32];
        // %g drops trailing zeros: -1.0 becomes "-1" and -0.5 stays "-0.5".
        std::snprintf(buf, sizeof buf, "%g", double(v));
        return buf;
    }
    // Adds one entry per touch, in the order given, so two fingers in one call make two entries.
    void note(const char* phase, const std::vector<engine::Touch*>& touches) {
        for (engine::Touch* t : touches)
            events.push_back(std::string(phase) + " " + std::to_string(t->id) + " " +
                             std::to_string(int(t->location.x)) + "," +
                             std::to_string(int(t->location.y)));
    }
};

inline SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
        // Motion reports the left button as held even when no press was sent before it.
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.x = x, e.button.y = y, e.button.which = which;
        // For another button, overwrite this field in the returned event.
        e.button.button = SDL_BUTTON_LEFT;
    }
    return e;
}

// The wheel turned by (x, y) notches; `flipped` as systems with natural scrolling report it.
inline SDL_Event wheel(float x, float y, bool flipped = false, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    // The whole-number fields lose fractions: 0.5 gives x = 0 but preciseX = 0.5.
    e.wheel.x = int(x), e.wheel.y = int(y), e.wheel.preciseX = x, e.wheel.preciseY = y;
    // Only the direction is marked; the amounts keep the sign they were given.
    e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
    e.wheel.which = which;
    return e;
}

inline SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // SDL gives finger positions as fractions of the window, not pixels: x = 0.25 in a 1024-wide
    // view is 256.
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}

inline SDL_Event keyDown(SDL_Keycode key, bool repeat = false, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat;
    e.key.keysym.mod = mod;
    return e;
}

}  // namespace desktoptest
