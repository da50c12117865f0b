#pragma once

#include <iosfwd>
#include <memory>
#include <string>

#include "driver/RunTarget.h"

namespace driver {

struct Options;

// What an entry point asks of the target it runs on.
struct TargetRequest {
    // The window's trace; null keeps none.
    std::ostream* trace = nullptr;
    // A headless run's trace; null keeps none.
    std::ostream* headlessTrace = nullptr;
    // A window waits for the real clock between frames, so a person sees the app at its
    // own speed (default); unpaced it draws as fast as it can (pictures).
    bool paced = true;
    // A window without a display will do, as for pictures or a script nobody watches
    // (default: only a window a user can see).
    bool unseenWindow = false;
    // No window is a failure, not a headless run (default: run headless).
    bool windowOnly = false;
};

// The one place that picks the target: the build's display (makeDisplayTarget) where one
// can be had as asked (unless the options say headless), else the headless backends, each
// with the options' supply. What could not be had goes to `diagnostics` as one "primer: ..."
// line. Null only when the request is windowOnly and there is no display.
[[nodiscard]] std::unique_ptr<RunTarget> makeRunTarget(const Options& options,
                                                       const TargetRequest& request,
                                                       std::ostream& diagnostics);

// The display of the build's one display backend (the desktop's window; a host's drawing
// surface), as asked, with the options' supply; null, with why in `error` ("no window
// (...)"), when none can be had. Defined by that backend's run target in driver/, where the
// build says PRIMER_HAVE_DISPLAY; without it, here, as "this build has no window".
[[nodiscard]] std::unique_ptr<RunTarget> makeDisplayTarget(const Options& options,
                                                           const TargetRequest& request,
                                                           std::string& error);

}  // namespace driver
