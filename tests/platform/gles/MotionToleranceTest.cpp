#include <gtest/gtest.h>

#include "engine/services/DrawList.h"
#include "platform/gles/MotionTolerance.h"

using engine::DrawList;
using gles::MotionTolerance;

namespace {

DrawList quadAt(float x) {
    engine::DrawQuad q;
    q.size = {10, 10};
    q.transform.tx = x;
    DrawList l;
    l.quad(q);
    return l;
}

}  // namespace

// A slow motion left out every other frame, in drawable pixels: a surface drawn at twice its
// size moves twice as far.
TEST(MotionTolerance, LeavesOutNoTwoFramesInARow) {
    MotionTolerance motion;
    const DrawList shown = quadAt(0), nudged = quadAt(0.2f);
    EXPECT_FALSE(motion.leaveOut(shown, nudged, 1)) << "no tolerance set: every frame drawn";

    motion.setPixels(0.5f);
    std::vector<bool> out;
    for (int i = 0; i < 4; ++i) out.push_back(motion.leaveOut(shown, nudged, 1));
    EXPECT_EQ(out, (std::vector<bool>{true, false, true, false}));

    MotionTolerance doubled;
    doubled.setPixels(0.5f);
    EXPECT_FALSE(doubled.leaveOut(shown, quadAt(0.3f), 2)) << "0.6 drawable pixels";
    EXPECT_TRUE(doubled.leaveOut(shown, quadAt(0.2f), 2));
    EXPECT_FALSE(doubled.leaveOut(shown, quadAt(5), 2)) << "a frame that moves far is drawn";
}
