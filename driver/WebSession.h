#pragma once

#if PRIMER_HAVE_WEB

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/shell/Launcher.h"
#include "driver/Options.h"
#include "driver/Recitations.h"
#include "driver/Script.h"
#include "driver/ScriptRunner.h"
#include "driver/ScriptStream.h"
#include "driver/WebTarget.h"

namespace driver {

// The app in a page, from launch to the page's end. The page hands over its options as
// the command line's flags (--size, --seed, --script, --trace, --scene, --no-host, and
// --tour DIR, which plays the desktop's tour and names its pictures as there), each value
// one argument whatever it holds, to configure(), before it loads anything; then, with
// the files in place, start(); then it calls frame() from each animation frame and the
// input entries from its events.
//
// Without a script, frames follow the animation frames' timestamps, each step at most
// kMaxStep (a tab that was hidden does not jump ahead). With one, the script plays on the
// virtual clock, 1/60 s a frame, as many frames in each animation frame as fit in
// kScriptSliceSeconds, only the last of them drawn, and the page's own input is not
// taken; at its end the page stays on its last frame, as the program ends after the last
// command. The script is read from its file line by line, once to check it and once as it
// plays, so a long one is never held in memory, neither as text nor as commands. Not
// re-entrant: the page calls one entry at a time.
class WebSession {
  public:
    static constexpr double kMaxStep = 0.25;
    static constexpr double kScriptSliceSeconds = 0.012;

    WebSession(std::ostream& out, std::ostream& err) : out_(out), err_(err) {}

    // False, with one line on the error stream, when the options are bad; nothing runs
    // then. Lines about the script name it `scriptName` (the address the page read it
    // from) rather than its path in the page's files; empty: its path.
    [[nodiscard]] bool configure(const std::vector<std::string>& args, std::string scriptName);
    // False, with one line on the error stream, when the script is bad or the page has no
    // WebGL; nothing runs then. Once, after a configure() that succeeded.
    [[nodiscard]] bool start();

    void frame(double timestampMs);
    // Input in the drawable's pixels (origin top left). A touch that begins on a bar is
    // not the app's; its later phases are dropped too.
    void touch(int phase, int id, float x, float y);
    // The mouse wheel turned by `notches` (y > 0 away from the user, x > 0 to the right)
    // over a point of the drawable; over a bar it is not the app's.
    void wheel(float x, float y, float notchesX, float notchesY);
    void keyBack();
    // The page's voice host says a recording ("record") or a playback ("play") ended by
    // itself: the app hears it at the start of the next frame. Under a script, as other page
    // input, it is not taken (the script's own "ended" says it).
    void voiceEnded(const std::string& what);
    void setVisible(bool visible);
    // A take the page's voice host made (16-bit mono PCM at `rate`) held against the
    // passage the reading screen shows: the result's JSON line, as --assess prints it, or
    // nothing (with one log line) before the app runs, with no passage shown, or for a rate
    // or passage the pack cannot judge by. The recitation is made once per passage.
    [[nodiscard]] std::optional<std::string> assessTake(const std::int16_t* pcm, std::size_t count,
                                                        int rate);

    // The passage the reading screen shows, as it published it (engine::ShownIndex::kNone
    // elsewhere): the page's voice host keeps its takes under it.
    int shownIndex() { return target_ ? target_->engine().shownIndex().current() : -1; }

    bool scriptDone() const { return !next_ && waitFrames_ == 0; }

  private:
    // Checks the script file through and opens it again to play.
    bool loadScript(const std::string& path);
    // The command after next_, or nothing at the script's end.
    void fetchNext();
    // Runs script frames and commands for up to `seconds` of real time.
    void playSlice(double seconds);

    std::ostream& out_;
    std::ostream& err_;
    Options options_;
    std::unique_ptr<WebTarget> target_;
    std::unique_ptr<primer::Launcher> launcher_;
    std::unique_ptr<ScriptRunner> runner_;
    std::unique_ptr<Recitations> recitations_;  // made at the first take
    bool configured_ = false;
    std::string scriptName_;
    Script tour_;                           // the built-in tour, when it plays
    std::size_t tourNext_ = 0;              // its next command
    std::ifstream scriptFile_;              // the script file, as it plays
    std::unique_ptr<ScriptStream> stream_;  // its commands
    std::optional<Command> next_;           // the next command to play
    int waitFrames_ = 0;                    // frames still to run for the current wait
    bool scripted_ = false;
    bool ended_ = false;  // the script has ended: the page stays on its last frame
    bool firstFrameTold_ = false;
    bool visible_ = true;
    double lastStamp_ = -1;        // ms; negative: the next frame starts the clock
    std::vector<int> ownTouches_;  // ids of touches that began on the surface
};

}  // namespace driver

#endif
