// Frames on the real clock, with a clock and sleeps of the test's own.
#if PRIMER_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/desktop/FramePacer.h"

namespace {

// A clock that moves only when slept on or told to; each sleep ends `late` seconds past
// what was asked, as a system's sleeps do. Negative: every other sleep ends that early.
struct FakeClock {
    double now = 100;
    double late = 0;
    int sleeps = 0;
    desktop::FramePacer pacer() {
        return desktop::FramePacer([this] { return now; },
                                   [this](double until) {
                                       ++sleeps;
                                       double end = until + late;
                                       if (late < 0 && sleeps % 2 == 0) end = until;
                                       now = std::max(now, end);
                                   });
    }
};

TEST(FramePacer, SixHundredFramesTakeTenSecondsWhateverTheSleepsAndTheDrawingCost) {
    for (double late : {0.0, 0.0004, -0.0003}) {
        SCOPED_TRACE(late);
        FakeClock clock;
        clock.late = late;
        auto pacer = clock.pacer();
        pacer.wait(1.0 / 60);  // the first frame, at once
        double start = clock.now;
        for (int i = 0; i < 600; ++i) {
            clock.now += 0.004;  // drawing a frame
            pacer.wait(1.0 / 60);
        }
        EXPECT_NEAR(clock.now - start, 10.0, 0.001);
        EXPECT_GE(clock.now - start, 10.0 - 1e-9) << "no frame starts before it is due";
    }
}

TEST(FramePacer, AStallStartsANewTimelineInsteadOfABurst) {
    FakeClock clock;
    auto pacer = clock.pacer();
    EXPECT_EQ(pacer.wait(0.1), 0);
    EXPECT_NEAR(pacer.wait(0.1), 0.1, 1e-9);
    clock.now += 2;  // a dragged window
    EXPECT_NEAR(pacer.wait(0.1), 0.25, 1e-9) << "the animations move on by at most maxLag";
    int before = clock.sleeps;
    double resumed = clock.now;
    EXPECT_NEAR(pacer.wait(0.1), 0.1, 1e-9);
    EXPECT_NEAR(clock.now, resumed + 0.1, 1e-9) << "the next frame waits its interval";
    EXPECT_GT(clock.sleeps, before);
    pacer.restart();
    EXPECT_EQ(pacer.wait(0.1), 0) << "after restart the frame comes at once";
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
