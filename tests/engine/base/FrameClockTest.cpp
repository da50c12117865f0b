#include "engine/base/FrameClock.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "platform/headless/HeadlessPlatform.h"

namespace {

constexpr double kInterval = 1.0 / 60;

// The steps for frames that start at `times` (seconds).
std::vector<double> steps(const std::vector<double>& times) {
    engine::FrameClock clock;
    std::vector<double> out;
    for (double t : times) out.push_back(clock.step(t, kInterval));
    return out;
}

TEST(FrameClock, StepsAreTheRealTimeBetweenFramesBoundedAsOnTheDesktop) {
    struct Case {
        const char* what;
        std::vector<double> times;
        std::vector<double> want;
    };
    const double nan = std::nan("");
    const Case cases[] = {
        {"60 Hz", {10, 10 + 1.0 / 60, 10 + 2.0 / 60}, {kInterval, 1.0 / 60, 1.0 / 60}},
        {"90 Hz", {0, 1.0 / 90, 2.0 / 90}, {kInterval, 1.0 / 90, 1.0 / 90}},
        {"120 Hz", {5, 5 + 1.0 / 120, 5 + 2.0 / 120}, {kInterval, 1.0 / 120, 1.0 / 120}},
        {"a dropped frame is made up", {0, 1.0 / 60, 3.0 / 60}, {kInterval, 1.0 / 60, 2.0 / 60}},
        {"a stall moves on by the bound", {0, 0.1, 3.1}, {kInterval, 0.1, 0.25}},
        {"a time going back is no time", {0, 0.5, 0.4, 0.6}, {kInterval, 0.25, 0, 0.1}},
        {"a time far ahead is one bound step and the new reference",
         {0, 0.1, 1e10, 0.2, 0.3},
         {kInterval, 0.1, 0.25, 0, 0.1}},
        {"a clock set back goes on from there", {0, 10, 5, 5.1}, {kInterval, 0.25, 0, 0.1}},
        {"a time that is no number is one interval", {0, nan, 0.1}, {kInterval, kInterval, 0.1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> got = steps(c.times);
        ASSERT_EQ(got.size(), c.want.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-9) << i;
    }
}

// A display's frame times at 60, 90 and 120 Hz with jitter, with one odd frame or jump in
// the middle: every step stays within the bound, the engine stalls (steps of no time) for
// less than the bound's worth of frames, and from then on it runs with the host's clock.
TEST(FrameClock, ADisplaysClockWithJitterGapsAndExtremesNeverStopsTheEngine) {
    const double ahead = double(std::numeric_limits<std::int64_t>::max()) / 1e9;
    const double behind = double(std::numeric_limits<std::int64_t>::min()) / 1e9;
    struct Disturbance {
        const char* what;
        double odd;    // one frame's time instead of its own (NaN: none)
        double shift;  // from then on the host's clock is this far off
    };
    const double none = std::nan("");
    const Disturbance disturbances[] = {
        {"steady", none, 0},
        {"dropped frames", none, 0.05},
        {"a stall", none, 3},
        {"a little back", none, -0.1},
        {"a clock set back", none, -10},
        {"a clock set ahead", none, 3600},
        {"Long.MAX_VALUE once", ahead, 0},
        {"Long.MIN_VALUE once", behind, 0},
        {"zero once", 0, 0},
        {"back then forward", 995, 0},
    };
    for (int hz : {60, 90, 120}) {
        for (const Disturbance& d : disturbances) {
            SCOPED_TRACE(std::to_string(hz) + " Hz, " + d.what);
            engine::FrameClock clock;
            unsigned noise = 12345;
            const double period = 1.0 / hz;
            std::vector<double> times, got;
            for (int i = 0; i < 4 * hz; ++i) {
                noise = noise * 1103515245u + 12345u;
                double jitter = (double(noise >> 16 & 0x7fff) / 0x7fff - 0.5) * 0.6 * period;
                double t = 1000 + i * period + jitter + (i >= hz ? d.shift : 0);
                if (i == hz && !std::isnan(d.odd)) t = d.odd;
                times.push_back(t);
                got.push_back(clock.step(t, kInterval));
            }
            int stalled = 0;
            for (std::size_t i = 0; i < got.size(); ++i) {
                EXPECT_GE(got[i], 0) << i;
                EXPECT_LE(got[i], engine::FrameClock::kMaxStep) << i;
                stalled += i > std::size_t(hz) && got[i] == 0 ? 1 : 0;
            }
            EXPECT_LE(stalled, engine::FrameClock::kMaxStep * hz + 1);
            // The last two seconds: the engine's time is the host's.
            double engineTime = 0;
            for (std::size_t i = got.size() - 2 * hz; i < got.size(); ++i) engineTime += got[i];
            double hostTime = times.back() - times[times.size() - 2 * hz - 1];
            EXPECT_NEAR(engineTime, hostTime, 1e-6);
        }
    }
}

TEST(FrameClock, RestartMakesTheNextFrameOneInterval) {
    engine::FrameClock clock;
    EXPECT_DOUBLE_EQ(clock.step(1.0, kInterval), kInterval);
    EXPECT_NEAR(clock.step(1.1, kInterval), 0.1, 1e-9);
    clock.restart();  // back from the background after a minute
    EXPECT_DOUBLE_EQ(clock.step(61.1, kInterval), kInterval);
    EXPECT_NEAR(clock.step(61.2, kInterval), 0.1, 1e-9);
}

TEST(FrameClock, TheTraceTellsTheEnginesClockOnFramesOfAnyLength) {
    headless::HeadlessPlatform platform({});
    // 120 Hz for a second, one frame dropped, then a frame of 1/60 s.
    for (int i = 0; i < 120; ++i) platform.frame(1.0 / 120);
    platform.frame(2.0 / 120);
    platform.frame(1.0 / 60);
    platform.engine().log().write("now");
    EXPECT_EQ(platform.trace().lines().back(), "1.033 log now");
    // Frames of the interval alone keep the frame count's times exactly.
    headless::HeadlessPlatform fixed({});
    fixed.frames(60);
    fixed.engine().log().write("now");
    EXPECT_EQ(fixed.trace().lines().back(), "1.000 log now");
}

}  // namespace
