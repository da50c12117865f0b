// The monkey's jump and the cloud's random wander, which scenes 6 and 7 share: one row a
// scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "scenes/SceneRegistry.h"
#include "tests/scenes/SceneFixture.h"

using engine::Vec2;
using scenetest::expectNear;
using scenetest::SceneFixture;

namespace {

struct JumpAndWanderCase {
    int n;
    int monkeyTag;
    std::string monkeyImage;
    Vec2 monkeyPoint;
    std::string monkeySound;
    int cloudTag;
};

const JumpAndWanderCase kCases[] = {
    {6, 4, "dong_43_1.png", {78.55f, 198.025f}, "baobihou.ogg", 1},
    {7, 4, "dong_52_1.png", {153.3f, 358.725f}, "beiduibaotonghou.ogg", 3},
};

void PrintTo(const JumpAndWanderCase& c, std::ostream* os) {
    *os << "scene " << c.n;
}

struct JumpAndWander : ::testing::TestWithParam<JumpAndWanderCase> {
    // Uneven factors, so a term scaled by the wrong one, or not at all, shows.
    static constexpr scenetest::SceneOptions kOptions{.width = 1.5f, .height = 0.75f, .seed = 7};
    SceneFixture f{kOptions};
    void SetUp() override { f.show(primer::createSceneLayer(f.engine(), GetParam().n)); }
    engine::Node& monkey() { return *f.child(GetParam().monkeyTag); }
    Vec2 monkeyHome() {
        engine::Size s = scenetest::imageSize(GetParam().monkeyImage);
        Vec2 p = GetParam().monkeyPoint;
        return f.design(p.x + s.width / 2, p.y - s.height / 2);
    }
};

// Quick taps each start a new rise of 50 units from where the monkey is, so it climbs
// higher; every tap restarts the sound; in the end it bounces back to exactly its home.
TEST_P(JumpAndWander, QuickMonkeyTapsClimbRestartTheSoundAndEndAtHome) {
    const std::string& sound = GetParam().monkeySound;
    f.clearTrace();
    float top = 0;
    for (int i = 0; i < 3; ++i) {
        f.tap(f.centreOf(GetParam().monkeyTag));
        f.frames(3);
        top = std::max(top, monkey().position().y);
    }
    f.frames(8);
    top = std::max(top, monkey().position().y);
    EXPECT_GT(top - monkeyHome().y, 50 * f.height() + 1);
    EXPECT_NEAR(monkey().position().x, monkeyHome().x, 1e-3f) << "the jump is straight up";
    EXPECT_EQ(f.traceOf("effect"),
              (std::vector<std::string>{"stop id=0", "play " + sound + " id=1", "volume 1",
                                        "stop id=1", "play " + sound + " id=2", "volume 1",
                                        "stop id=2", "play " + sound + " id=3", "volume 1"}));
    f.seconds(1.5);
    expectNear(monkey().position(), monkeyHome());
    EXPECT_EQ(monkey().numberOfRunningActions(), 0u);
}

// Every 10 s leg goes to a point drawn afresh, x before y, inside the box x 37.05 to
// 536.05, y 294.775 to 593.775 for the cloud's top-left corner.
TEST_P(JumpAndWander, CloudWandersWithinItsBoxDrawingXBeforeY) {
    // The seeded source's first draws are the cloud's x and y.
    headless::SeededRandom expected(kOptions.seed);
    float x = float(expected.next() % 500) + 37.05f;
    float y = float(expected.next() % 300) + 294.775f;
    engine::Node& cloud = *f.child(GetParam().cloudTag);
    f.seconds(10);
    expectNear(cloud.position(), f.design(x, y), 2e-3f);
    for (int leg = 0; leg < 30; ++leg) {
        f.seconds(10);
        Vec2 p = cloud.position();
        EXPECT_GE(p.x / f.width(), 37.05f - 1e-3f);
        EXPECT_LE(p.x / f.width(), 536.05f + 1e-3f);
        EXPECT_GE(p.y / f.height(), 294.775f - 1e-3f);
        EXPECT_LE(p.y / f.height(), 593.775f + 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(ScenesSixAndSeven, JumpAndWander, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return "Scene" + std::to_string(info.param.n); });

}  // namespace
