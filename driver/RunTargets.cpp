#include "driver/RunTargets.h"

#include <ostream>
#include <string>

#include "app/design/HostCommands.h"
#include "driver/HeadlessTarget.h"
#include "driver/Options.h"
#if PRIMER_HAVE_DESKTOP
#include "driver/DesktopTarget.h"
#endif

namespace driver {

std::unique_ptr<RunTarget> makeRunTarget(const Options& o, const TargetRequest& request,
                                         std::ostream& diagnostics) {
    if (!o.headless) {
#if PRIMER_HAVE_DESKTOP
        std::string error;
        auto window = DesktopTarget::create(o, request.trace, request.paced, error);
        if (window && (request.unseenWindow || window->hasDisplay())) return window;
        if (window) error = "no display";
        diagnostics << "primer: no window (" << error << ")";
#else
        diagnostics << "primer: this build has no window (SDL2 was not found)";
#endif
        if (request.windowOnly) {
            diagnostics << "\n";
            return nullptr;
        }
        diagnostics << "; running headless\n";
    }
    headless::HeadlessOptions h;
    h.assetDir = o.assetDir;
    h.settingsPath = o.settingsPath;
    h.seed = o.seed;
    h.traceOut = request.headlessTrace;
    h.keepRecords = false;  // the trace streams out; a long run must not fill the memory
    h.supply = o.supply;
    auto target = std::make_unique<HeadlessTarget>(h);
    if (!o.practicePath.empty()) target->keepTakesIn(o.practicePath);
    // A real Java host answers for itself; the stand-in is told what it stands in for.
    if (!o.noHost && !o.supply.javaHost)
        target->platform().javaHost().addMethod(primer::voiceRecorderMethod());
    return target;
}

}  // namespace driver
