#include "driver/RunTargets.h"

#include <ostream>
#include <string>

#include "app/design/HostCommands.h"
#include "driver/HeadlessTarget.h"
#include "driver/Options.h"

namespace driver {

#if !PRIMER_HAVE_DISPLAY
std::unique_ptr<RunTarget> makeDisplayTarget(const Options&, const TargetRequest&,
                                             std::string& error) {
    error = "this build has no window (SDL2 was not found)";
    return nullptr;
}
#endif

std::unique_ptr<RunTarget> makeRunTarget(const Options& o, const TargetRequest& request,
                                         std::ostream& diagnostics) {
    if (!o.headless) {
        std::string error;
        if (auto display = makeDisplayTarget(o, request, error)) return display;
        diagnostics << "primer: " << error;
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
