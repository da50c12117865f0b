#pragma once

#include <cassert>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/TouchDispatcher.h"
#include "engine/services/Application.h"

namespace driver {

// What a script runs against: an engine whose frames someone else drives. The headless
// target steps a fixed 1/60 s clock; a windowed target would also pump its window's
// events and present each frame. The script code sees only this interface.
//
// Trace: every observable event goes to engine().trace(), whose clock the target keeps
// (the probe lines of a script go there too).
class RunTarget {
  public:
    virtual ~RunTarget() = default;

    virtual engine::Engine& engine() = 0;
    // Runs one frame of the director's frame interval and advances the trace clock.
    virtual void frame() = 0;
    // One frame of `seconds` of real elapsed time, the trace clock with it (a host's own
    // clock; scripts keep to frame()).
    virtual void frame(double seconds) = 0;
    // Saves the drawn surface as a PNG file. False when it was not written whole, with why
    // in `why` (said in the log too), as when the target cannot draw to pixels.
    [[nodiscard]] virtual bool screenshot(const std::string& path, std::string& why) = 0;
    // One phase of a script's touch, in view coordinates. A window hands it on as it does
    // its own input (its message dialog, while up, takes it); the default goes straight to
    // the director.
    virtual void touch(engine::TouchDispatcher::Phase phase, int id, engine::Vec2 view) {
        engine().director().deliver(phase, {{id, view}});
    }
    // A script's turn of the mouse wheel, as touch() hands on a touch.
    virtual void wheel(engine::Vec2 view, engine::Vec2 notches) {
        engine().director().wheel(view, notches);
    }
    // True for a window on a display, which a user sees and drives; false where nobody
    // sees the frames (headless, a window on SDL's offscreen driver).
    virtual bool hasDisplay() const { return false; }
    // Frames on the real clock until the user closes the window. Only for a target with a
    // display: one without has nobody to close it, and returns at once.
    virtual void runUntilClosed() {
        assert(hasDisplay() && "runUntilClosed on a target that no user can close");
    }
    // False once the run should stop early (a window closed by its user).
    virtual bool isOpen() const { return true; }
    // Why a trace block could not be written (the run then stops early too), or empty.
    virtual std::string traceFailure() const = 0;
    // Writes the trace lines not written yet (each frame's end does): before the program
    // exits, after the last command.
    virtual void flushTrace() = 0;
    // The script's `take FILE.wav`: the next recording the app asks the host for is that
    // file, held against the passage the screen shows when it stops and traced as one
    // "practice" line. False, with why, on a target whose recorder is a real one.
    [[nodiscard]] virtual bool takeNext(const std::string& file, std::string& why) {
        (void)file;
        why = "only the headless stand-in recorder takes a recording from a file";
        return false;
    }
    // The host says the recording ended by itself (the script's `ended record`).
    virtual void recordingEnded() {}
    // The app whose lifecycle hooks the target's own events call (a window minimised and
    // restored); targets without such events ignore it.
    virtual void setApplication(engine::Application&) {}
    // The host made its drawing surface again (a phone does as it comes back to the front,
    // and its GL context may be a new one, without the old one's textures): a target that
    // draws into the host's surface makes again what it lost. A window keeps its own.
    virtual void surfaceRecreated() {}
};

}  // namespace driver
