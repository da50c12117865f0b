#include <gtest/gtest.h>

#include <sstream>

#include "app/design/HostCommands.h"
#include "driver/Options.h"
#include "driver/RunTargets.h"

namespace {

driver::Options headlessOptions(bool noHost) {
    driver::Options o;
    o.headless = true;
    o.noHost = noHost;
    o.assetDir = PRIMER_TEST_ASSETS;
    return o;
}

// Asked for no window, the factory gives the headless target, which nobody sees: its trace
// goes where a headless run's goes, and the stand-in Java host answers for the voice
// recorder unless told the host lacks it.
TEST(RunTargets, HeadlessRunsHaveNoDisplayAndTheirOwnTrace) {
    for (bool noHost : {false, true}) {
        std::ostringstream windowTrace, headlessTrace, diagnostics;
        driver::TargetRequest request;
        request.trace = &windowTrace;
        request.headlessTrace = &headlessTrace;
        request.windowOnly = true;  // a headless run is asked for, so no window is no failure
        auto target = driver::makeRunTarget(headlessOptions(noHost), request, diagnostics);
        ASSERT_TRUE(target) << diagnostics.str();
        EXPECT_FALSE(target->hasDisplay());
        EXPECT_EQ(diagnostics.str(), "");
        bool answered =
            target->engine().javaHost().callStaticStringMethod(primer::voiceRecorderMethod(), "x");
        EXPECT_EQ(answered, !noHost) << "noHost " << noHost;
        target->frame();
        target->flushTrace();
        EXPECT_NE(headlessTrace.str(), "");
        EXPECT_EQ(windowTrace.str(), "");
    }
}

}  // namespace
