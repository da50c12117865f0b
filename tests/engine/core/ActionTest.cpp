/*
 * Steps actions on bare nodes by hand, with no director or window, and checks where they end, when
 * they end and what they call on the way. Most tests build an action, give it to a node with
 * runAction, feed it time through stepActions and then read the node's state. Frames of 1/60 s
 * turn durations into frame counts, while longer steps show how time left over by one part passes
 * to the next. The easing curves are also tested alone, as plain functions of progress from 0 to
 * 1.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/actions/Actions.h"
#include "engine/core/Node.h"
#include "engine/core/Sprite.h"

using namespace engine;

namespace {

constexpr float kActionFrame = 1.0f / 60;

// Steps the node's actions a frame at a time until none is left; returns the frames taken.
int runToEnd(Node& node, int limit = 100000) {
    int frames = 0;
    // The limit keeps an action that never ends from hanging the test; the count returned is then
    // the limit itself, which fails a comparison with the expected frames.
    while (node.numberOfRunningActions() > 0 && frames < limit) {
        node.stepActions(kActionFrame);
        ++frames;
    }
    return frames;
}

// One action and the complete state its node must have afterwards, including the properties the
// action should leave alone. The factory takes the duration so that each run gets a fresh action.
// Visible defaults to true, so a case names it only if it hides the node.
struct EndStateCase {
    std::string name;
    std::function<RefPtr<FiniteTimeAction>(float duration)> make;
    Vec2 position;
    float scaleX, scaleY, rotation;
    bool visible = true;
};

}  // namespace

// Every action ends exactly on its end state, after exactly its duration in frames, and a
// duration of 0 gets there on the first step.
TEST(Actions, EndStatesAreExactAndOnTime) {
    // Neither 0.1 nor 0.2 has an exact binary form, so an end state worked out as start plus
    // difference could miss its target in the last bit, and the exact comparisons below would show
    // it.
    const Vec2 start{0.1f, 0.2f};
    // Turns a function that wraps an action into a factory like those of the other cases. The
    // wrapped action is the same MoveTo for all easings, so they share one end state however
    // different their curves are.
    auto ease = [](auto wrap) {
        return [wrap](float d) -> RefPtr<FiniteTimeAction> {
            return wrap(MoveTo::create(d, {0.3f, 0.7f}));
        };
    };
    // What an action doesn't touch keeps its start: scale 0.1 and rotation 370, which must not be
    // folded to 10. Relative actions count from there, so RotateBy -40 ends at 330 and ScaleBy 3
    // at 0.1f * 3.
    const std::vector<EndStateCase> cases = {
        {"MoveTo",
         [](float d) {
             return MoveTo::create(d, {0.3f, 0.7f});
         },
         {0.3f, 0.7f},
         0.1f,
         0.1f,
         370},
        {"MoveBy",
         [](float d) {
             return MoveBy::create(d, {1.5f, -2.25f});
         },
         start + Vec2(1.5f, -2.25f), 0.1f, 0.1f, 370},
        {"ScaleTo xy", [](float d) { return ScaleTo::create(d, 0.3f, 0.45f); }, start, 0.3f, 0.45f,
         370},
        {"ScaleTo", [](float d) { return ScaleTo::create(d, 1.2f); }, start, 1.2f, 1.2f, 370},
        {"ScaleBy", [](float d) { return ScaleBy::create(d, 3, 0.5f); }, start, 0.1f * 3,
         0.1f * 0.5f, 370},
        {"RotateTo", [](float d) { return RotateTo::create(d, -3.3f); }, start, 0.1f, 0.1f, -3.3f},
        {"RotateBy", [](float d) { return RotateBy::create(d, -40); }, start, 0.1f, 0.1f, 330},
        {"DelayTime", [](float d) { return DelayTime::create(d); }, start, 0.1f, 0.1f, 370},
        {"Place",
         [](float) {
             return Place::create({5, 6});
         },
         {5, 6},
         0.1f,
         0.1f,
         370},
        {"Hide", [](float) { return Hide::create(); }, start, 0.1f, 0.1f, 370, false},
        {"EaseExponentialInOut",
         ease([](auto a) { return EaseExponentialInOut::create(a); }),
         {0.3f, 0.7f},
         0.1f,
         0.1f,
         370},
        {"EaseBounceInOut",
         ease([](auto a) { return EaseBounceInOut::create(a); }),
         {0.3f, 0.7f},
         0.1f,
         0.1f,
         370},
        {"EaseBounceOut",
         ease([](auto a) { return EaseBounceOut::create(a); }),
         {0.3f, 0.7f},
         0.1f,
         0.1f,
         370},
        {"EaseElasticInOut",
         ease([](auto a) { return EaseElasticInOut::create(a, 0.3f); }),
         {0.3f, 0.7f},
         0.1f,
         0.1f,
         370},
        {"EaseInOut",
         ease([](auto a) { return EaseInOut::create(a, 3); }),
         {0.3f, 0.7f},
         0.1f,
         0.1f,
         370},
        {"Sequence",
         [](float d) {
             // The legs take d/2 + d/4 + d/4 = d, so the frame count is that of a single action.
             // The stop at (9, 9) must leave no trace in the end position.
             return Sequence::create({MoveTo::create(d / 2, {9, 9}), ScaleTo::create(d / 4, 2),
                                      MoveTo::create(d / 4, {0.3f, 0.7f})});
         },
         {0.3f, 0.7f},
         2,
         2,
         370},
        {"Spawn",
         [](float d) {
             // The move is over at half time and must hold its end while the turn goes on; the
             // spawn lasts as long as the turn, its longest part.
             return Spawn::create({MoveTo::create(d / 2, {0.3f, 0.7f}), RotateTo::create(d, 90)});
         },
         {0.3f, 0.7f},
         0.1f,
         0.1f,
         90},
    };
    for (const auto& c : cases) {
        for (float duration : {0.7f, 0.0f}) {
            SCOPED_TRACE(c.name + " over " + std::to_string(duration) + " s");
            auto node = Node::create();
            node->setPosition(start);
            node->setScale(0.1f);
            node->setRotation(370);
            node->runAction(c.make(duration));
            int frames = runToEnd(*node);
            // Place and Hide ignore the duration handed to their factories, so they finish on the
            // first step in both rounds.
            bool instant = c.name == "Place" || c.name == "Hide";
            // 0.7 s at 60 frames a second is 42 frames. Rounding in the added-up frame times must
            // not cost a 43rd.
            EXPECT_EQ(frames, duration > 0 && !instant ? 42 : 1);
            // These comparisons are exact on purpose: an action has to set its end value on the
            // last step, not merely come close to it.
            EXPECT_EQ(node->position(), c.position);
            EXPECT_EQ(node->scaleX(), c.scaleX);
            EXPECT_EQ(node->scaleY(), c.scaleY);
            EXPECT_EQ(node->rotation(), c.rotation);
            EXPECT_EQ(node->isVisible(), c.visible);
        }
    }
}

// Checks the direction by the angle at half time, since the end angle is the same either way
// round. From 350 to 10 the short way is 20 degrees through 360, so half-way is 0; the long way
// would pass 180. From 720 to 90 the two full turns don't count, and half-way is 45.
TEST(Actions, RotateToTurnsTheShorterWay) {
    struct Case {
        float from, to, halfway;
    };
    for (Case c : {Case{350, 10, 0}, Case{10, 350, 0}, Case{5, -5, 0}, Case{-170, 170, 180},
                   Case{720, 90, 45}}) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
        auto node = Node::create();
        node->setRotation(c.from);
        node->runAction(RotateTo::create(1, c.to));
        for (int i = 0; i < 30; ++i) node->stepActions(kActionFrame);
        // Angles that differ by full turns are equal here. Adding 720 keeps the difference from
        // going negative before fmod, and the smaller of the two arcs below makes 359.99 count as
        // 0.01 away from 0.
        float halfway = std::fmod(node->rotation() - c.halfway + 720, 360.0f);
        EXPECT_NEAR(std::min(halfway, 360 - halfway), 0, 0.01);
        runToEnd(*node);
        // The end is the angle asked for, not an equal one: from 350 to 10 the node ends at 10,
        // not 370.
        EXPECT_EQ(node->rotation(), c.to);
    }
}

TEST(Actions, ShowAndFlipsSetTheirState) {
    auto sprite = Sprite::create();
    sprite->setVisible(false);
    sprite->setFlipY(true);
    // Three legs that take no time all run in the single step below. Each property starts opposite
    // to what its leg sets, so a leg that did nothing would show.
    sprite->runAction(
        Sequence::create({Show::create(), FlipX::create(true), FlipY::create(false)}));
    auto node = Node::create();
    node->runAction(FlipX::create(true));  // not a sprite: nothing to mirror, no harm
    sprite->stepActions(kActionFrame);
    node->stepActions(kActionFrame);
    EXPECT_TRUE(sprite->isVisible());
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_FALSE(sprite->isFlipY());
    EXPECT_EQ(sprite->numberOfRunningActions(), 0u);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

// Tests the curves without any action: exact end points, one known value each, no jumps, and
// symmetry where it is claimed. The exact 0 and 1 matter because an eased action's start and end
// depend on them.
TEST(Easing, CurvesHitTheirEndPointsAndKnownValues) {
    struct Curve {
        std::string name;
        std::function<float(float)> f;
        bool symmetric;   // f(1 - t) = 1 - f(t)
        float at, value;  // a value from the curve's definition
    };
    // The known values follow from the formulas. Rate 2 at 0.25 gives 0.5 * 0.5^2 = 0.125, and
    // rate 3 gives 0.5 * 0.5^3 = 0.0625. The bounces all rest on bounceOut(0.2) = 7.5625 * 0.04:
    // bounceIn mirrors it at 0.8, and bounceInOut at 0.6 squeezes it into the upper half.
    const std::vector<Curve> curves = {
        {"exponentialInOut", easing::exponentialInOut, true, 0.25f, 0.5f / 32},
        {"bounceOut", easing::bounceOut, false, 0.2f, 7.5625f * 0.04f},
        {"bounceIn", easing::bounceIn, false, 0.8f, 1 - 7.5625f * 0.04f},
        {"bounceInOut", easing::bounceInOut, true, 0.6f, 0.5f + 0.5f * 7.5625f * 0.04f},
        {"elasticInOut 0.3", [](float t) { return easing::elasticInOut(t, 0.3f); }, true, 0.5f,
         0.5f},
        {"elasticInOut 0.45", [](float t) { return easing::elasticInOut(t, 0.45f); }, true, 0.5f,
         0.5f},
        {"easeInOut 2", [](float t) { return easing::easeInOut(t, 2); }, true, 0.25f, 0.125f},
        {"easeInOut 3", [](float t) { return easing::easeInOut(t, 3); }, true, 0.25f, 0.0625f},
    };
    for (const auto& c : curves) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.f(0), 0.0f);
        EXPECT_EQ(c.f(1), 1.0f);
        EXPECT_NEAR(c.f(c.at), c.value, 1e-5);
        // No jumps anywhere, and mirror symmetry where the curve has it.
        float previous = 0;
        for (int i = 1; i <= 1000; ++i) {
            float t = float(i) / 1000;
            // A thousandth of progress may move the value by less than 0.05. That leaves room for
            // the steep parts of a curve but catches two pieces that don't meet.
            EXPECT_LT(std::abs(c.f(t) - previous), 0.05f) << "at t=" << t;
            previous = c.f(t);
            if (c.symmetric) {
                EXPECT_NEAR(c.f(1 - t), 1 - c.f(t), 1e-4) << "at t=" << t;
            }
        }
    }
}

TEST(Easing, ShapesDifferAsNamed) {
    // Each extreme starts at the opposite end of the range, so the first samples replace it.
    float highestElastic = 0, lowestBounce = 1, highestBounce = 0;
    for (int i = 0; i <= 1000; ++i) {
        float t = float(i) / 1000;
        highestElastic = std::max(highestElastic, easing::elasticInOut(t, 0.3f));
        lowestBounce = std::min(lowestBounce, easing::bounceOut(t));
        highestBounce = std::max(highestBounce, easing::bounceOut(t));
    }
    EXPECT_GT(highestElastic, 1.05f);  // springs past the end
    EXPECT_GE(lowestBounce, 0.0f);     // a bounce never leaves [0, 1]
    EXPECT_LE(highestBounce, 1.00001f);
    // The bounce touches the end several times before it settles.
    EXPECT_NEAR(easing::bounceOut(1 / 2.75f), 1, 1e-5);
    // 7.5625 is 2.75 squared, so the first arc, 7.5625 * t^2, reaches 1 at t = 1/2.75. The second
    // touch comes at 2/2.75, about 0.727.
    EXPECT_NEAR(easing::bounceOut(2 / 2.75f), 1, 1e-5);
}

TEST(Actions, EasedActionFollowsTheCurve) {
    auto node = Node::create();
    node->runAction(EaseInOut::create(MoveTo::create(1, {100, 0}), 2));
    // 15 frames are a quarter of the second. The curve gives 0.125 there, so the node should be
    // near x = 12.5, where an uneased move would be at 25.
    for (int i = 0; i < 15; ++i) node->stepActions(kActionFrame);
    EXPECT_NEAR(node->position().x, 100 * easing::easeInOut(0.25f, 2), 0.01);
}

TEST(Sequence, RunsLegsAndCallbacksInOrder) {
    auto node = Node::create();
    std::vector<std::string> log;
    int frame = 0;
    // Makes a callback that logs the frame, its label and the node's x. The label is captured by
    // copy, because the parameter is gone by the time the callback runs; the frame and the node
    // are captured by reference, so their values are those at the moment of the call.
    auto note = [&](std::string what) {
        return CallFunc::create([&, what] {
            log.push_back(std::to_string(frame) + " " + what +
                          " x=" + std::to_string(int(node->position().x)));
        });
    };
    node->runAction(Sequence::create({note("a"), MoveTo::create(0.1f, {60, 0}), note("b"),
                                      DelayTime::create(0.05f), note("c"), note("d")}));
    while (node->numberOfRunningActions() > 0 && frame < 100) {
        // Counted before the step, so the first step is frame 1. The move's 0.1 s are 6 frames,
        // and "a" takes none of them, so "b" comes in frame 6. The delay's 0.05 s are 3 more, and
        // "c" and "d" share frame 9.
        ++frame;
        node->stepActions(kActionFrame);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"1 a x=0", "6 b x=60", "9 c x=60", "9 d x=60"}));
}

TEST(Sequence, TimeBeyondALegSpillsIntoTheNext) {
    auto node = Node::create();
    node->runAction(Sequence::create(
        {MoveBy::create(0.5f, {10, 0}), MoveBy::create(0.5f, {0, 10}), DelayTime::create(0.25f)}));
    // The first leg uses 0.5 s of this step and the second gets the other 0.25 s, half its length:
    // (10, 5).
    node->stepActions(0.75f);
    EXPECT_EQ(node->position(), Vec2(10, 5));
    node->stepActions(0.4f);  // the delay ends 0.15 s into this step
    EXPECT_EQ(node->position(), Vec2(10, 10));
    EXPECT_EQ(node->numberOfRunningActions(), 1u);
    // 1.15 s of the sequence's 1.25 s have passed, so the 0.1 s left of the delay end here.
    node->stepActions(0.1f);
    EXPECT_EQ(node->numberOfRunningActions(), 0u);
}

TEST(Sequence, EachLegStartsFromWhereThePreviousEnded) {
    auto node = Node::create();
    // A relative move must read its start when its own leg begins. The second one counts from
    // (100, 100), where Place has put the node, and ends at 110; had it taken its start along with
    // the whole sequence, it would end at 10.
    node->runAction(Sequence::create(
        {MoveBy::create(0.1f, {10, 0}), Place::create({100, 100}), MoveBy::create(0.1f, {10, 0})}));
    runToEnd(*node);
    EXPECT_EQ(node->position(), Vec2(110, 100));
}

// A loop of legs under a repeat keeps its pace: after 100 s of frames it has made exactly
// the number of rounds that fit, whatever the legs' lengths.
TEST(Repeat, LoopsDoNotDrift) {
    auto node = Node::create();
    int rounds = 0;
    // Legs that end between frames: each hands a part of a frame on to the next.
    auto round = Sequence::create({MoveTo::create(0.21f, {10, 0}), MoveTo::create(0.37f, {0, 0}),
                                   DelayTime::create(0.17f), CallFunc::create([&] { ++rounds; })});
    node->runAction(RepeatForever::create(round));  // a 0.75 s round
    // The legs are 12.6, 22.2 and 10.2 frames long. If each one dropped the rest of its last
    // frame, they would take 13 + 23 + 11 = 47 frames instead of 45, and only 127 rounds would fit
    // into these 6000 frames.
    for (int i = 0; i < 6000; ++i) node->stepActions(kActionFrame);
    EXPECT_EQ(rounds, 133);  // 100 / 0.75, the 134th ends after 100.5 s

    // The same with the largest count, as a swing that lasts for ever in practice.
    auto branch = Node::create();
    // The count is the largest 32-bit unsigned number. The whole repeat lasts about 2.6e10 s, and
    // floats of that size lie 2048 s apart, so a frame added to one such float would vanish. The
    // swing moves only if time is kept within the current run.
    branch->runAction(Repeat::create(
        Sequence::create({RotateBy::create(3, 40), RotateBy::create(3, -40)}), 4294967295u));
    for (int i = 0; i < 3600; ++i) branch->stepActions(kActionFrame);  // 10 swings
    EXPECT_NEAR(branch->rotation(), 0, 1e-3);
    // 180 frames are 3 s, the outward half of a swing, so the branch stands at its full 40
    // degrees.
    for (int i = 0; i < 180; ++i) branch->stepActions(kActionFrame);
    EXPECT_NEAR(branch->rotation(), 40, 1e-3);
    EXPECT_EQ(branch->numberOfRunningActions(), 1u);
}

// Counts the calls and the steps for short, long and empty repeats. Five runs of 0.1 s under a
// step of 10 s all happen in that one step and still give five calls. Seven runs of 0.25 s under
// steps of 0.1 s need 1.75 / 0.1 = 17.5, so 18 steps.
TEST(Repeat, CallsACallbackInsideExactlyOncePerRun) {
    struct Case {
        std::uint32_t times;
        float legSeconds;
        float dt;  // one step may span several runs
    };
    for (Case c : {Case{1, 0.1f, kActionFrame}, Case{5, 0.1f, kActionFrame}, Case{5, 0.1f, 10},
                   Case{3, 0, kActionFrame}, Case{0, 0.1f, kActionFrame}, Case{7, 0.25f, 0.1f}}) {
        SCOPED_TRACE(std::to_string(c.times) + " runs, dt " + std::to_string(c.dt));
        auto node = Node::create();
        int calls = 0;
        auto repeat = Repeat::create(
            Sequence::create({DelayTime::create(c.legSeconds), CallFunc::create([&] { ++calls; })}),
            c.times);
        EXPECT_FLOAT_EQ(repeat->duration(), c.legSeconds * float(c.times));
        node->runAction(repeat);
        int steps = 0;
        // The step limit ends the loop if the repeat never finishes; the step count below then
        // fails.
        while (node->numberOfRunningActions() > 0 && steps < 1000) {
            node->stepActions(c.dt);
            ++steps;
        }
        EXPECT_EQ(calls, int(c.times));
        EXPECT_EQ(repeat->runsDone(), c.times);
        // Runs that take no time take a step each.
        int expected = c.legSeconds > 0
                           ? int(std::ceil(c.legSeconds * float(c.times) / c.dt - 1e-3))
                           : int(c.times);
        // A count of 0 makes no call but still needs one step to be found finished, hence the
        // minimum of 1. The 1e-3 taken off above keeps a quotient just over a whole number, such
        // as 6.0000001, from being rounded up to another step.
        EXPECT_EQ(steps, std::max(1, expected));
    }
}

TEST(Repeat, EachRunStartsFromThePreviousEnd) {
    auto node = Node::create();
    // Each run adds 3 to where the last one stopped, 4 * 3 = 12. Runs that all began at the first
    // start would end at 3.
    node->runAction(Repeat::create(MoveBy::create(0.5f, {3, 0}), 4));
    runToEnd(*node);
    EXPECT_EQ(node->position(), Vec2(12, 0));
}

// However large the count, an action that takes no time runs once a step (a step with all
// its runs at once would take minutes).
TEST(Repeat, ZeroLengthActionRunsOncePerStep) {
    // RepeatForever and Repeat are different types, so both factories return a pointer to their
    // common base Action, which lets them stand in one table.
    const std::pair<const char*, std::function<RefPtr<Action>(RefPtr<ActionInterval>)>> cases[] = {
        {"forever",
         [](RefPtr<ActionInterval> a) { return RefPtr<Action>(RepeatForever::create(a)); }},
        {"largest count",
         [](RefPtr<ActionInterval> a) { return RefPtr<Action>(Repeat::create(a, 4294967295u)); }},
    };
    for (const auto& [name, repeat] : cases) {
        SCOPED_TRACE(name);
        auto node = Node::create();
        int calls = 0;
        // Two callbacks in a sequence give an interval action of length 0, which is what both
        // repeats are built to take.
        auto noTime =
            Sequence::create({CallFunc::create([&] { ++calls; }), CallFunc::create([] {})});
        node->runAction(repeat(noTime));
        for (int i = 0; i < 5; ++i) node->stepActions(kActionFrame);
        // Five steps make five calls, and the action is still running: the finite repeat has
        // nearly all its runs left.
        EXPECT_EQ(calls, 5);
        EXPECT_EQ(node->numberOfRunningActions(), 1u);
    }
}

TEST(Spawn, RunsSideBySideForTheLongestDuration) {
    auto node = Node::create();
    node->runAction(
        Sequence::create({Spawn::create({MoveTo::create(1, {60, 0}), ScaleTo::create(0.5f, 2)}),
                          MoveBy::create(1, {0, 60})}));
    // After 0.5 s the scaling is complete and the move is half done, at x = 30. The spawn itself
    // goes on until the longer move ends, so the next leg hasn't begun and y is still 0.
    for (int i = 0; i < 30; ++i) node->stepActions(kActionFrame);
    EXPECT_EQ(node->scaleX(), 2);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    // 0.5 s finish the move at x = 60; the 0.25 s left are a quarter of the next leg, so y = 60 /
    // 4 = 15.
    node->stepActions(0.75f);  // the spawn ends 0.5 s into this step, the rest moves on
    EXPECT_EQ(node->position().x, 60);
    EXPECT_NEAR(node->position().y, 15, 1e-3);
}

TEST(Actions, ClonesAreIndependentAndUnstarted) {
    int calls = 0;
    auto original =
        Sequence::create({MoveBy::create(0.1f, {5, 0}), CallFunc::create([&] { ++calls; })});
    auto a = Node::create(), b = Node::create();
    a->runAction(original);
    // Cloned after the original was given to a. The copy must carry over neither that target nor
    // any progress, or b would not make its own full move.
    b->runAction(original->clone());
    runToEnd(*a);
    runToEnd(*b);
    EXPECT_EQ(a->position(), Vec2(5, 0));
    EXPECT_EQ(b->position(), Vec2(5, 0));
    // Both callbacks refer to the same counter, so one call from each copy makes 2.
    EXPECT_EQ(calls, 2);
}

// Under an easing, composite actions are driven by progress rather than by steps; their
// legs, runs and callbacks still each happen once, in order, ending on the end state.
TEST(Actions, EasedCompositesWalkTheirLegs) {
    for (float rate : {2.0f, 0.5f}) {
        SCOPED_TRACE("rate " + std::to_string(rate));
        auto node = Node::create();
        std::vector<int> calls;
        auto call = [&](int id) { return CallFunc::create([&, id] { calls.push_back(id); }); };
        // The legs last 0.5 + 3 * 0.1 + 0.2 = 1 s. Equal frames cover unequal parts of that under
        // either rate, so a frame may cross the end of a leg or run; a callback that is passed
        // over must still be called, and only once.
        node->runAction(EaseInOut::create(
            Sequence::create(
                {MoveTo::create(0.5f, {10, 0}), call(1),
                 Repeat::create(Sequence::create({MoveBy::create(0.1f, {0, 5}), call(2)}), 3),
                 Spawn::create({RotateTo::create(0.2f, 90), call(3)})}),
            rate));
        runToEnd(*node);
        EXPECT_EQ(calls, (std::vector<int>{1, 2, 2, 2, 3}));
        // The three inner moves add up: 3 * 5 = 15 on y, on top of the first leg's x of 10.
        EXPECT_EQ(node->position(), Vec2(10, 15));
        EXPECT_EQ(node->rotation(), 90);
    }
}

TEST(Actions, RunOnOneNodeAtATimeAndOnlyOnce) {
    auto a = Node::create(), b = Node::create();
    auto move = MoveBy::create(1, {60, 0});
    a->runAction(move);
    a->runAction(move);  // again: a restart, not a second copy stepping at double speed
    EXPECT_EQ(a->numberOfRunningActions(), 1u);
    // Half of the 1 s move gives x = 30; two copies stepping together would already have reached
    // 60.
    for (int i = 0; i < 30; ++i) a->stepActions(kActionFrame);
    EXPECT_NEAR(a->position().x, 30, 1e-3);

    b->runAction(move);  // moves over to b and leaves a where it is
    EXPECT_EQ(a->numberOfRunningActions(), 0u);
    // Nothing is left to run on a, so this takes no frames and a must still be at 30 below. On b
    // the move starts afresh and covers its full 60.
    runToEnd(*a);
    runToEnd(*b);
    EXPECT_NEAR(a->position().x, 30, 1e-3);
    EXPECT_EQ(b->position(), Vec2(60, 0));

    // An action that outlives its node no longer points at it.
    auto pulse = RepeatForever::create(ScaleTo::create(1, 2));
    b->runAction(pulse);
    // This drops the node's owner while pulse still holds the action. A target left pointing at
    // the deleted node would be used by the next code that asks for it.
    b.reset();
    EXPECT_EQ(pulse->target(), nullptr);
}
