// Rules that every scene layer follows, checked over a table with one row a scene. A new
// scene adds its row to kScenes.
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <set>

#include "app/design/PrimerNumbers.h"
#include "scenes/SceneRegistry.h"
#include "tests/scenes/SceneFixture.h"

using engine::Node;
using engine::Rect;
using engine::Vec2;
using primer::SceneLayer;
using scenetest::SceneFixture;

namespace {

using Placement = SceneLayer::Placement;

// A sprite that must land on its spot: tag, image, placement, design point.
struct Placed {
    int tag;
    std::string image;
    Placement placement;
    Vec2 point;
};

// One row of the scene's tap table. `animates`: the reaction starts an action on the
// target (false for a sound-only reaction).
struct Target {
    int tag;
    std::string sound;  // empty: none
    std::string log;    // empty: none
    bool animates;
};

// What one scene must look like and how it must react. Each SceneRules test runs once per row, so
// an expectation added here needs a value, even an empty one, for every scene.
struct SceneCase {
    // Number handed to createSceneLayer; it also names the test and seeds the random taps, so it
    // must be unique among the rows.
    int n;
    std::vector<std::string> images;  // the children, background first, in drawing order
    // Sprites whose position follows a formula of their own are left out here and covered by that
    // scene's own test.
    std::vector<Placed> placed;
    std::vector<std::string> preloads;
    // The order decides who wins where boxes overlap: scene 6 lists tag 4 before tag 3, so tag 4
    // must react.
    std::vector<Target> targets;  // in tap-table order; empty: the scene takes no touches
    // Tags of sprites whose own loops must still run at the end of a long run.
    std::vector<int> looping;
};

const SceneCase kScenes[] = {
    {1,
     {"dong_37-1.png", "dong_4_1.png", "dong_1_1.png", "dong_2_1.png", "dong_7_1.png",
      "dong_5_1.png", "dong_6_1.png", "dong_3_1.png"},
     {{2, "dong_6_1.png", Placement::Corner, {622.15f, 93.625f}},
      {3, "dong_3_1.png", Placement::Corner, {83.825f, 89}}},
     {},
     {{3, "", "", true}},
     {}},  // the crabs take turns: their loop has its own test
    {2,
     {"dong_37-1.png", "dong_15_1.png", "dong_14_1.png", "dong_12_1.png", "dong_9_1.png",
      "dong_11_1.png", "dong_10_1.png", "dong_13_1.png"},
     {{1, "dong_15_1.png", Placement::Corner, {653.875f, -114.975f}},
      {2, "dong_10_1.png", Placement::Corner, {-70.4f, 59.575f}},
      {3, "dong_13_1.png", Placement::Corner, {107.775f, 392.8f}}},
     {"taiyang.ogg"},
     {{3, "taiyang.ogg", "monkey Selected!!!", false}},
     {1, 2}},
    {3,
     {"dong_37-1.png", "dong_17_1.png", "dong_18_1.png", "dong_86_1.png", "dong_20_1.png",
      "dong_19_1.png", "dong_8_1.png", "dong_21_1.png", "dong_22_1.png", "dong_23_1.png",
      "dong_24_1.png", "dong_25_1.png", "dong_26_1.png", "dong_27_1.png"},
     {{1, "dong_19_1.png", Placement::Corner, {687.75f, 196.25f}},
      {2, "dong_8_1.png", Placement::Corner, {839.3f, 279.925f}}},
     {"daoshui.ogg"},
     {{1, "daoshui.ogg", "monkey Selected!!!", true}, {2, "", "", true}},
     {100, 101, 102, 103, 104, 105, 106}},
    {4,
     {"dong_37-1.png", "dong_11_1.png", "dong_40_1.png", "dong_41_1.png", "dong_39_1.png",
      "dong_86_1.png", "dong_37_1.png", "dong_38_1.png", "dong_36_1.png", "dong_42_1.png",
      "dong_42_1.png", "dong_42_1.png"},
     {{1, "dong_40_1.png", Placement::Corner, {529.975f, 221.1f}},
      {2, "dong_36_1.png", Placement::Centre, {801.275f, 285.625f}},
      {3, "dong_42_1.png", Placement::Centre, {96.95f, 139.525f}},
      {4, "dong_42_1.png", Placement::Centre, {183.7f, 166.225f}},
      {5, "dong_42_1.png", Placement::Centre, {384.15f, 156.55f}}},
     {},
     {{3, "", "", true}, {4, "", "", true}, {5, "", "", true}},
     {1, 2}},
    {5,
     {"dong_37-1.png", "dong_35_1.png", "dong_33_1.png", "", "dong_34_1.png", "dong_30_1.png",
      "dong_31_1.png", "dong_28_1.png", "dong_29_1.png"},
     {{1, "", Placement::Corner, {301.475f, 39.1f}},
      {2, "dong_28_1.png", Placement::Centre, {695, 337}},
      {3, "dong_29_1.png", Placement::Centre, {200, 219.75f}}},
     {},
     {{3, "", "", true}},
     {1, 2}},
    {6,
     {"dong_37-1.png", "dong_40_1.png", "dong_47_1.png", "dong_46_1.png", "dong_44_1.png",
      "dong_45_1.png", "dong_48_1.png", "dong_43_1.png"},
     {{1, "dong_40_1.png", Placement::Corner, {137.05f, 294.775f}},
      {3, "dong_44_1.png", Placement::Centre, {484.95f, 163.925f}},
      {4, "dong_43_1.png", Placement::Centre, {78.55f, 198.025f}}},
     {"baobihou.ogg"},
     {{4, "baobihou.ogg", "", true}, {3, "", "", true}},
     {1, 2}},  // the lantern's own formula has its own test
    {7,
     {"dong_37-1.png", "dong_53_1.png", "dong_54_1.png", "dong_40_1.png", "dong_51_1.png",
      "dong_52_1.png", "dong_49_1.png", "dong_50_1.png"},
     {{1, "dong_53_1.png", Placement::Corner, {-25.85f, 76}},
      {2, "dong_54_1.png", Placement::Centre, {552.1f, 167.9f}},
      {3, "dong_40_1.png", Placement::Corner, {729.425f, 243.35f}},
      {4, "dong_52_1.png", Placement::Centre, {153.3f, 358.725f}}},
     {"beiduibaotonghou.ogg", "hai.ogg"},
     {{4, "beiduibaotonghou.ogg", "", true}, {1, "hai.ogg", "", false}},
     {1, 2, 3}},  // the untagged willow branches have their own test
    {8,
     {"dong_37-1.png", "dong_64_1.png", "dong_62_1.png", "dong_63_1.png", "dong_61_1.png",
      "dong_59_1.png", "dong_60_1.png", "dong_58_1.png", "dong_57_1.png", "dong_56_1.png",
      "dong_55_1.png"},
     {{1, "dong_59_1.png", Placement::BottomCentre, {531.05f, 124.6f}},
      {2, "dong_58_1.png", Placement::Centre, {584.475f, 169.6f}},
      {4, "dong_55_1.png", Placement::Centre, {224.3f, 323.725f}}},
     {"pipa.ogg"},
     {{3, "pipa.ogg", "", false}},
     {1, 2, 3, 4}},  // the lute figure's own formula has its own test
    {9,
     {"dong_37-1.png", "dong_76_1.png", "dong_75_1.png", "dong_73_1.png", "dong_74_1.png",
      "dong_51_1.png", "dong_10_1.png", "dong_70_1.png", "dong_71_1.png", "dong_72_1.png",
      "dong_77_1.png", "dong_78_1.png", "dong_79_1.png"},
     {{1, "dong_73_1.png", Placement::Corner, {-23.15f, 407.7f}},
      {2, "dong_72_1.png", Placement::Corner, {780, 595.55f}},
      {3, "dong_74_1.png", Placement::Corner, {15.975f, 100.675f}},
      {4, "dong_71_1.png", Placement::BottomCentre, {800.825f, 405.4f}}},
     {"pubu.ogg", "yu.ogg"},
     {{1, "pubu.ogg", "", false}, {2, "yu.ogg", "", false}},
     {1, 2, 3, 4}},
    {10,
     {"dong_37-1.png", "dong_11_1.png", "dong_40_1.png", "dong_69_1.png", "dong_67_1.png",
      "dong_68_1.png", "dong_86_1.png"},
     {{1, "dong_68_1.png", Placement::Centre, {21.975f, 277.125f}}},
     {},
     {},
     {1}},
};

// GoogleTest finds this by name and uses it to show the parameter in failure messages, instead of
// a dump of the struct's bytes.
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << "scene " << c.n;
}

// GoogleTest accepts only letters, digits and underscores in these names and requires them to be
// unique within the suite.
std::string nameOf(const ::testing::TestParamInfo<SceneCase>& info) {
    return "Scene" + std::to_string(info.param.n);
}

// Works out the spot separately from the layer's own code, so that an error there cannot hide.
// Offsets from the image size are added in design units and scaled together with the point:
// "dong_36_1.png", 125 by 37, placed by its centre at (801.275, 285.625), lands at (863.775 *
// 1.25, 267.125 * 0.8) = (1079.71875, 213.7).
Vec2 expectedPosition(const Placed& p, float w, float h) {
    engine::Size s = scenetest::imageSize(p.image);
    switch (p.placement) {
        case Placement::Corner:
            return {p.point.x * w, p.point.y * h};
        case Placement::Centre:
            return {(p.point.x + s.width / 2) * w, (p.point.y - s.height / 2) * h};
        case Placement::TopCentre:
            return {(p.point.x + s.width / 2) * w, p.point.y * h};
        // The result may lie below the window: "dong_59_1.png" is 146 high, so scene 8 expects y =
        // (124.6 - 146) * 0.8 = -17.12.
        case Placement::BottomCentre:
            return {(p.point.x + s.width / 2) * w, (p.point.y - s.height) * h};
    }
    return {};
}

// Anchors are fractions of the sprite's size counted from its bottom-left corner, which makes the
// top-left corner (0, 1).
Vec2 expectedAnchor(Placement placement) {
    switch (placement) {
        case Placement::Corner:
            return {0, 1};
        case Placement::Centre:
            return {0.5f, 0.5f};
        case Placement::TopCentre:
            return {0.5f, 1};
        case Placement::BottomCentre:
            return {0.5f, 0};
    }
    return {};
}

// Counts the actions of the node and of all its descendants, so an action left on a sprite shows
// as well as one on the layer.
std::size_t runningActions(Node& node) {
    std::size_t count = node.numberOfRunningActions();
    for (const auto& child : node.children()) count += runningActions(*child);
    return count;
}

struct SceneRules : ::testing::TestWithParam<SceneCase> {
    // 4:3 is not assumed: the two axes scale differently.
    SceneFixture f{{.width = 1.25f, .height = 0.8f, .seed = 7}};
    SceneLayer* layer = nullptr;

    // May be called again within a test: the new layer replaces the old one on a new scene, and
    // node pointers taken from the old layer must no longer be used.
    void show() { layer = f.show(primer::createSceneLayer(f.engine(), GetParam().n)); }

    // Reaction counters: sounds played, log lines, and actions running on each target.
    struct Snapshot {
        std::vector<std::string> effects, logs;
        // A target without a child gets no entry, and at() in expectReaction then throws, which
        // fails the test.
        std::map<int, std::size_t> actions;
    };
    Snapshot snapshot() {
        Snapshot s{f.traceOf("effect"), f.traceOf("log"), {}};
        for (const Target& t : GetParam().targets)
            if (Node* n = f.child(t.tag)) s.actions[t.tag] = n->numberOfRunningActions();
        return s;
    }
    // Whether the target's reaction (and only its) ran between `before` and now.
    void expectReaction(const Snapshot& before, const Target& t) {
        Snapshot now = snapshot();
        // Keeps just the lines added since `before`. The trace must not be cleared between the two
        // snapshots, or the start of this range would lie past its end.
        std::vector<std::string> effects(now.effects.begin() + before.effects.size(),
                                         now.effects.end());
        if (t.sound.empty()) {
            EXPECT_TRUE(effects.empty()) << "tag " << t.tag;
        } else {
            // A failed ASSERT leaves this helper but not the calling test, so the log and action
            // checks below are then skipped while the test goes on.
            ASSERT_EQ(effects.size(), 3u) << "tag " << t.tag;
            // rfind with position 0 returns 0 only when the line starts with the text. The ids are
            // left open here because they depend on earlier taps.
            EXPECT_EQ(effects[0].rfind("stop id=", 0), 0u);
            EXPECT_EQ(effects[1].rfind("play " + t.sound + " id=", 0), 0u);
            EXPECT_EQ(effects[2], "volume 1");
        }
        std::vector<std::string> logs(now.logs.begin() + before.logs.size(), now.logs.end());
        EXPECT_EQ(logs,
                  t.log.empty() ? std::vector<std::string>{} : std::vector<std::string>{t.log});
        for (const Target& other : GetParam().targets) {
            // The counts are unsigned: if an action ended in between, 1 - 2 wraps to a huge number
            // and fails the comparison too. The sprite's own loops must therefore keep their
            // number of actions constant across the tap.
            std::size_t grew = now.actions.at(other.tag) - before.actions.at(other.tag);
            EXPECT_EQ(grew, other.tag == t.tag && t.animates ? 1u : 0u)
                << "tap on " << t.tag << ", actions of " << other.tag;
        }
    }
    void expectNothing(const Snapshot& before) {
        Snapshot now = snapshot();
        EXPECT_EQ(now.effects, before.effects);
        EXPECT_EQ(now.logs, before.logs);
        EXPECT_EQ(now.actions, before.actions);
    }
};

TEST_P(SceneRules, SpritesAreAddedInOrderAndLandOnTheirSpots) {
    show();
    std::vector<std::string> images;
    // Compared as whole lists, so a missing, extra or swapped sprite fails, and an image used
    // several times, as in scene 4, must appear that often.
    for (const auto& child : layer->children()) images.push_back(child->describe());
    EXPECT_EQ(images, GetParam().images);
    for (const Placed& p : GetParam().placed) {
        Node* node = f.child(p.tag);
        ASSERT_NE(node, nullptr) << "tag " << p.tag;
        EXPECT_EQ(node->describe(), p.image);
        EXPECT_EQ(node->anchorPoint(), expectedAnchor(p.placement)) << "tag " << p.tag;
        // show() ran a single frame and actions take their first step on the next one, so the
        // looping sprites still stand on their starting spots.
        Vec2 expected = expectedPosition(p, f.width(), f.height());
        EXPECT_NEAR(node->position().x, expected.x, 1e-3f) << "tag " << p.tag;
        EXPECT_NEAR(node->position().y, expected.y, 1e-3f) << "tag " << p.tag;
        EXPECT_EQ(node->scaleX(), f.width());
        EXPECT_EQ(node->scaleY(), f.height());
    }
}

TEST_P(SceneRules, PreloadsItsSoundsAtConstructionAndOnlyThose) {
    // The layer is deliberately not shown: with no frame run, preload lines can come only from its
    // construction. The fixture cleared the trace of its own setup beforehand.
    auto layer = primer::createSceneLayer(f.engine(), GetParam().n);
    ASSERT_TRUE(layer);
    std::vector<std::string> expected;
    for (const auto& s : GetParam().preloads) expected.push_back("preload " + s);
    EXPECT_EQ(f.traceOf("effect"), expected);
    // A row without targets, such as scene 10, must leave touch handling switched off.
    EXPECT_EQ(layer->isTouchEnabled(), !GetParam().targets.empty());
}

TEST_P(SceneRules, EachTargetReactsAloneAndATapSoundCutsOffThePrevious) {
    show();
    // Lets the loops move the sprites off their starting spots, so the taps must find targets
    // where they are now.
    f.seconds(0.5);
    // No tap sound has played yet, and the first one is expected to stop id 0.
    std::uint32_t lastSoundId = 0;
    for (const Target& t : GetParam().targets) {
        Snapshot before = snapshot();
        // Relies on no earlier target of the table covering this centre at that moment; otherwise
        // the earlier one would react.
        f.tap(f.centreOf(t.tag));
        expectReaction(before, t);
        if (!t.sound.empty()) {
            Snapshot now = snapshot();
            // The old number of lines is the index of the first new one, which is the stop line.
            EXPECT_EQ(now.effects[before.effects.size()], "stop id=" + std::to_string(lastSoundId));
            // The map is ordered by id, so its last key is the highest one, the sound just
            // started. Silent targets leave the value as it is, because they do not stop the sound
            // either.
            lastSoundId = f.audio().activeEffects().rbegin()->first;
        }
        // Never more than the scene's latest tap sound plays.
        EXPECT_LE(f.audio().activeEffects().size(), 1u);
    }
}

TEST_P(SceneRules, WhereTargetsOverlapOnlyTheFirstInTableOrderReacts) {
    const auto& targets = GetParam().targets;
    // Each pair is tried once with the earlier target first: the three targets of scene 4 give
    // three pairs, and a row with fewer than two gives none.
    for (std::size_t i = 0; i < targets.size(); ++i)
        for (std::size_t j = i + 1; j < targets.size(); ++j) {
            show();  // a fresh layer for every pair
            // Its position cannot simply be set to the other's, since the anchors may differ, as
            // with tags 4 and 1 of scene 7. Moving it by the difference of the two box centres
            // works for any anchors.
            Node* later = f.child(targets[j].tag);
            // Lay the later target's box centre onto the earlier one's.
            later->setPosition(later->position() +
                               (f.centreOf(targets[i].tag) - f.centreOf(targets[j].tag)));
            Snapshot before = snapshot();
            f.tap(f.centreOf(targets[i].tag));
            expectReaction(before, targets[i]);
        }
}

TEST_P(SceneRules, TapsOnTheBackgroundAndOtherSpritesDoNothing) {
    show();
    // Clear the way: every target far off, so any other sprite can be tapped.
    for (const Target& t : GetParam().targets) f.child(t.tag)->setPosition(-100000, -100000);
    // Children are told apart by tag, so the untagged sprites and the tagged ones that take no
    // taps are both tapped below.
    std::set<int> targetTags;
    for (const Target& t : GetParam().targets) targetTags.insert(t.tag);
    Snapshot before = snapshot();
    f.tap({1, 1});
    for (const auto& child : layer->children())
        if (!targetTags.count(child->tag())) {
            Rect box = child->boundingBox();
            f.tap({box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2});
        }
    expectNothing(before);
}

TEST_P(SceneRules, RemovedMidLoopNothingOfItRunsAgain) {
    // Remove the layer at several points of its loops, from inside an action callback of a
    // sibling, after taps have left recover operations pending.
    for (double at : {0.4, 1.0, 2.0, 3.0, 5.0, 6.0, 10.0, 15.0, 26.0}) {
        // A separate fixture for every moment, because each round ends with its layer freed.
        SceneFixture g{{.width = 1.25f, .height = 0.8f, .seed = 7}};
        // This extra reference keeps the layer alive after its removal, so its actions can still
        // be counted.
        engine::RefPtr<SceneLayer> kept(g.show(primer::createSceneLayer(g.engine(), GetParam().n)));
        // Drawn, and so stepped, before the layer.
        auto remover = Node::create();
        g.scene().addChild(remover, -1);
        remover->runAction(engine::Sequence::create(
            {engine::DelayTime::create(float(at)),
             engine::CallFunc::create([&] { kept->removeFromParent(true); })}));
        for (const Target& t : GetParam().targets) g.tap(g.centreOf(t.tag));
        // The extra tenth of a second lets the frame that completes the delay pass, so the removal
        // has happened before the checks.
        g.seconds(at + 0.1);
        ASSERT_EQ(kept->parent(), nullptr) << "at " << at;
        // Sounds and log lines from the taps above are expected; from here on there must be none.
        g.clearTrace();
        EXPECT_EQ(runningActions(*kept), 0u) << "at " << at;
        // Read while the layer still exists; the check at the end shows that it really had sprites
        // besides the background.
        std::size_t children = kept->children().size();
        // The fixture's own layer pointer dangles from here on, so g.tap, g.child and g.centreOf
        // must not be called again.
        kept.reset();  // now freed: a callback still pending would touch freed memory
        g.seconds(30);
        EXPECT_TRUE(g.traceOf("effect").empty());
        EXPECT_TRUE(g.traceOf("log").empty());
        EXPECT_GT(children, 1u);
    }
}

// Ten simulated minutes with a tap every few frames, half of them aimed at a target.
TEST_P(SceneRules, TenMinutesOfRandomTapsKeepEveryLoopRunning) {
    show();
    // The standard fixes the output of mt19937 for a given seed, so a failing run repeats exactly.
    std::mt19937 taps(GetParam().n);
    const auto& targets = GetParam().targets;
    // Sixty frames a second for 600 s, which is 36000.
    const int frames = 10 * 60 * 60;
    for (int frame = 0; frame < frames;) {
        // From 2 to 7 frames. The frame that tap() runs itself is not added to the count, so the
        // run lasts somewhat longer than ten minutes.
        int gap = 2 + int(taps() % 6);
        f.frames(gap);
        frame += gap;
        // The ranges cover the window, 1024 * 1.25 = 1280 by 768 * 0.8 = 614.4. Braces evaluate
        // from left to right, so x takes its random value before y on every compiler.
        Vec2 p{float(taps() % 1280), float(taps() % 614)};
        // The empty check has to come first, as it keeps the remainder below from dividing by
        // zero.
        if (!targets.empty() && taps() % 2) p = f.centreOf(targets[taps() % targets.size()].tag);
        f.tap(p);
        ASSERT_LE(f.audio().activeEffects().size(), 1u);
    }
    // Shows that each loop still has an action, not that it is in step; timing is left to the
    // scenes' own tests.
    for (int tag : GetParam().looping) {
        Node* node = f.child(tag);
        ASSERT_NE(node, nullptr) << "tag " << tag;
        EXPECT_GT(node->numberOfRunningActions(), 0u) << "tag " << tag;
    }
    // Reactions may not leave sprites behind or take any away, however many taps came.
    EXPECT_EQ(layer->children().size(), GetParam().images.size());
}

// A scene layer without its row would go unchecked.
static_assert(std::size(kScenes) == primer::PrimerNumbers::kSceneLayers,
              "kScenes has one row for each scene layer of the registry");
// Runs each TEST_P above for each row, under names such as
// AllScenes/SceneRules.RemovedMidLoopNothingOfItRunsAgain/Scene3, which can be used to filter for
// a single scene.
INSTANTIATE_TEST_SUITE_P(AllScenes, SceneRules, ::testing::ValuesIn(kScenes), nameOf);

}  // namespace
