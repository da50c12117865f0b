#if PRIMER_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/desktop/Limiter.h"

namespace {

// After a loud moment the level comes back: the music is not left quieter than it was.
TEST(Limiter, TurnsDownOnlyWhileTheSumIsTooLoudThenComesBack) {
    desktop::Limiter limiter(1000, 2);  // 1000 frames a second, stereo
    std::vector<std::int16_t> loud(200, 30000), quiet(2000, 4000);
    for (std::size_t i = 1; i < loud.size(); i += 2) loud[i] = -30000;  // the right channel
    limiter.process(loud.data(), loud.size());
    for (std::int16_t s : loud) EXPECT_LE(std::abs(int(s)), 31784) << "never past the ceiling";
    EXPECT_LT(limiter.gain(), 0.6f);
    limiter.process(quiet.data(), quiet.size());  // one second later
    EXPECT_GT(limiter.gain(), 0.99f);
    EXPECT_NEAR(quiet.back(), 8000, 10) << "made up to the level asked for";
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
