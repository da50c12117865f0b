/*
 * Carries out parsed commands by turning them into touches, frames and calls on the run target,
 * its director or the application. Wait, tap and drag run frames through frames(); the other
 * commands add none here, so a script puts a wait after them to let the app go on. A target that
 * closes or loses its trace ends the script, while a screenshot or take that fails does not.
 */
#include "driver/ScriptRunner.h"

#include <cmath>

#include "app/design/HostCommands.h"
#include "driver/Probe.h"
#include "scenes/SceneRegistry.h"

namespace driver {

using Phase = engine::TouchDispatcher::Phase;

bool ScriptRunner::run(const Script& script) {
    for (const Command& c : script.commands) {
        if (!going()) return false;
        run(c);
    }
    // The loop checks before each command, so this catches a target that closed during the last
    // one.
    return going();
}

int ScriptRunner::framesFor(double seconds) const {
    return int(std::lround(seconds / target_.engine().director().animationInterval()));
}

void ScriptRunner::frames(int count) {
    for (int i = 0; i < count && going(); ++i) target_.frame();
}

void ScriptRunner::drag(const Command& c) {
    target_.touch(Phase::Began, 0, c.point);
    // At least one frame, so even "drag ... 0" moves once before it lifts.
    int n = std::max(1, framesFor(c.seconds));
    // Each step runs a frame and then moves. With n = 3 from x 0 to 30 the moves land at 10, 20
    // and 30, so the finger is at the end point before it lifts.
    for (int i = 1; i <= n; ++i) {
        frames(1);
        float t = float(i) / float(n);
        target_.touch(Phase::Moved, 0, c.point + (c.end - c.point) * t);
    }
    target_.touch(Phase::Ended, 0, c.end);
}

void ScriptRunner::run(const Command& c) {
    auto& d = target_.engine().director();
    using K = Command::Kind;
    switch (c.kind) {
        case K::Wait:
            frames(framesFor(c.seconds));
            break;
        case K::Tap:
            target_.touch(Phase::Began, 0, c.point);
            // The frame between lets the app run once with the finger down.
            frames(1);
            target_.touch(Phase::Ended, 0, c.point);
            break;
        case K::Down:
            target_.touch(Phase::Began, c.touchId, c.point);
            break;
        case K::Move:
            target_.touch(Phase::Moved, c.touchId, c.point);
            break;
        case K::Up:
            target_.touch(Phase::Ended, c.touchId, c.point);
            break;
        case K::Cancel:
            target_.touch(Phase::Cancelled, c.touchId, c.point);
            break;
        case K::Drag:
            drag(c);
            break;
        case K::KeyBack:
            d.keyBack();
            break;
        case K::Wheel:
            target_.wheel(c.point, c.notches);
            break;
        case K::Ended:
            // As a host would post it; a script's input lands between frames, and so does this.
            target_.engine().javaHost().inbox().post({primer::kVoiceEnded, c.ended});
            // Delivered at once, so the call goes out before the target is told that the recording
            // ended.
            d.deliverHostCalls();
            if (c.ended == primer::kVoiceEndedRecord) target_.recordingEnded();
            break;
        case K::Take:
            if (std::string why; !target_.takeNext(c.file, why))
                target_.engine().log().printf("take %s: %s", c.file.c_str(), why.c_str());
            break;
        case K::Background:
            app_.applicationDidEnterBackground();
            break;
        case K::Foreground:
            app_.applicationWillEnterForeground();
            break;
        case K::Probe:
            target_.engine().trace().event("probe", Probe::details(d, c.tags));
            break;
        case K::Screenshot:
            // A failure is kept for unsavedScreenshots() and the script goes on.
            if (std::string why; !target_.screenshot(c.file, why))
                unsaved_.push_back({c.file, why});
            break;
        case K::ShowScene:
            // Replaces whatever runs, without a fade (after a fade that is under way).
            if (auto scene = primer::createSceneLayerScene(target_.engine(), c.scene))
                d.replaceScene(scene, 0);
            break;
    }
}

}  // namespace driver
