#include "engine/base/FrameClock.h"

#include <gtest/gtest.h>

#include <cmath>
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
        {"a time that is no number is one interval", {0, nan, 0.1}, {kInterval, kInterval, 0.1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<double> got = steps(c.times);
        ASSERT_EQ(got.size(), c.want.size());
        for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], c.want[i], 1e-9) << i;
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
