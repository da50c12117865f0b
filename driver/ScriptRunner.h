#pragma once

#include <string>
#include <vector>

#include "driver/RunTarget.h"
#include "driver/Script.h"
#include "engine/services/Application.h"

namespace driver {

// Plays a parsed script against a target, frame by frame. Input goes to the director
// between frames, as a platform's event loop would deliver it.
class ScriptRunner {
  public:
    ScriptRunner(RunTarget& target, engine::Application& app) : target_(target), app_(app) {}

    // False if the target closed before the end.
    bool run(const Script& script);
    void run(const Command& command);

    // False once the target closed or lost its trace: nothing more should run.
    bool going() const { return target_.isOpen() && target_.traceFailure().empty(); }

    // Whole frames in `seconds` at the director's frame interval.
    int framesFor(double seconds) const;

    struct Unsaved {
        std::string file;
        std::string why;
    };
    // The script's screenshots that were not saved, in the script's order.
    const std::vector<Unsaved>& unsavedScreenshots() const { return unsaved_; }

  private:
    void frames(int count);
    void drag(const Command& c);

    RunTarget& target_;
    engine::Application& app_;
    std::vector<Unsaved> unsaved_;
};

}  // namespace driver
