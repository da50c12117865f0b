/*
 * Drives scene 2 frame by frame on a headless engine and checks its sun, its cloud and its tap
 * sound. The fixture shows the scene before a test body starts, and time moves only when a test
 * asks for frames or seconds. Expected positions are design units times uneven factors, 1.25
 * across and 0.8 up, so a value scaled on the wrong axis fails.
 */
#include "scenes/SampleLayer2.h"

#include <gtest/gtest.h>

#include "tests/scenes/SceneFixture.h"

using primer::SampleLayer2;
using scenetest::SceneFixture;

namespace {

// Member order matters: show() has to run before child() can find the sun and the cloud.
struct Scene2 : ::testing::Test {
    SceneFixture f{{.width = 1.25f, .height = 0.8f}};
    SampleLayer2* layer = static_cast<SampleLayer2*>(f.show(SampleLayer2::create(f.engine())));
    engine::Node* sun = f.child(SampleLayer2::kSun);
    engine::Node* cloud = f.child(SampleLayer2::kCloud);
};

TEST_F(Scene2, SunRisesInTwoSecondsThenFlickersThroughThreeImagesForEver) {
    f.seconds(2.05);
    EXPECT_NEAR(sun->position().x, 653.875f * 1.25f, 1e-3f);
    EXPECT_NEAR(sun->position().y, 185.025f * 0.8f, 1e-3f);
    // Sampled in the middle of each third of a second, at the start and two minutes on.
    for (double start : {2.0, 122.0}) {
        std::vector<std::string> shown;
        for (double at : {start + 1.0 / 6, start + 0.5, start + 5.0 / 6, start + 7.0 / 6}) {
            // Steps to an absolute time by subtracting the frames already run, so rounding in one
            // step does not carry into the next.
            f.seconds(at - f.platform().trace().frame() / 60.0);
            shown.push_back(sun->describe());
        }
        EXPECT_EQ(shown, (std::vector<std::string>{"dong_15_1.png", "dong_15_2.png",
                                                   "dong_15_3.png", "dong_15_1.png"}))
            << "from " << start << " s";
    }
    EXPECT_NEAR(sun->position().y, 185.025f * 0.8f, 1e-3f);
}

TEST_F(Scene2, CloudRestartsOffTheLeftEdgeEveryFifteenSeconds) {
    f.seconds(14.9);
    EXPECT_GT(cloud->position().x, 1100 * 1.25f);  // the first crossing starts at -70.4
    int restarts = 0, frame = 0, last = 0;
    float previous = cloud->position().x;
    while (restarts < 40) {
        f.frames(1);
        ++frame;
        float x = cloud->position().x;
        ASSERT_EQ(cloud->position().y, 59.575f * 0.8f);
        if (x < previous) {
            // Put back in the frame that the crossing ended, a frame's way from its end.
            EXPECT_NEAR(x, -870.4f * 1.25f, 1e-3f);
            // The first crossing covers 1129.6 + 70.4 = 1200 units, later ones 1129.6 + 870.4 =
            // 2000, each in 900 frames: about 1.67 and 2.78 pixels a frame.
            float frameWay = (restarts ? 2000 : 1200) * 1.25f / (15 * 60);
            EXPECT_NEAR(previous, 1129.6f * 1.25f - frameWay, 0.01f);
            if (restarts) {
                EXPECT_NEAR(frame - last, 900, 1);
            }
            last = frame;
            ++restarts;
        }
        previous = x;
    }
}

TEST_F(Scene2, TapOnThePictureLogsThenPlaysItsSound) {
    f.clearTrace();
    f.tap(f.centreOf(SampleLayer2::kPicture));
    f.tap(f.centreOf(SampleLayer2::kPicture));
    std::vector<std::string> lines;
    for (const std::string& line : f.platform().trace().lines())
        lines.push_back(line.substr(line.find(' ') + 1));
    // Each tap stops the previous effect before playing its own: id 0 while nothing has played,
    // then id 1.
    EXPECT_EQ(lines, (std::vector<std::string>{"log monkey Selected!!!", "effect stop id=0",
                                               "effect play taiyang.ogg id=1", "effect volume 1",
                                               "log monkey Selected!!!", "effect stop id=1",
                                               "effect play taiyang.ogg id=2", "effect volume 1"}));
    EXPECT_EQ(layer->effectId(), 2u);
}

}  // namespace
