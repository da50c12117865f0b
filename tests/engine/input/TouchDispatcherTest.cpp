/*
 * Sends touches through a dispatcher to delegates that write down each call, and compares the
 * whole list of calls with the expected one. Targeted delegates are asked touch by touch and may
 * claim one; standard delegates get the remaining touches together. All delegates write to the one
 * events list, so its order is the order of delivery across them, and SetUp must empty it before
 * each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/TouchDispatcher.h"

using namespace engine;
using Phase = TouchDispatcher::Phase;

namespace {

std::vector<std::string> events;

struct Targeted : TargetedTouchDelegate {
    std::string name;
    bool claim;
    explicit Targeted(std::string n, bool c = true) : name(std::move(n)), claim(c) {}
    bool touchBegan(Touch& t) override {
        events.push_back(name + " began " + std::to_string(t.id));
        return claim;
    }
    void touchMoved(Touch& t) override {
        events.push_back(name + " moved " + std::to_string(t.id));
    }
    void touchEnded(Touch& t) override {
        events.push_back(name + " ended " + std::to_string(t.id));
    }
};

struct Standard : StandardTouchDelegate {
    std::string name;
    explicit Standard(std::string n) : name(std::move(n)) {}
    void touchesBegan(const std::vector<Touch*>& ts) override { record("began", ts); }
    void touchesEnded(const std::vector<Touch*>& ts) override { record("ended", ts); }
    void record(const char* what, const std::vector<Touch*>& ts) {
        std::string line = name + " " + what;
        // A call writes one line however many touches it carries, so the expected lists also show
        // which touches arrived together.
        for (Touch* t : ts) line += " " + std::to_string(t->id);
        events.push_back(line);
    }
};

class TouchDispatcherTest : public ::testing::Test {
  protected:
    void SetUp() override { events.clear(); }
    Touch t0{0, {}, {}, {}, {}}, t1{1, {}, {}, {}, {}};
    TouchDispatcher d;
};

TEST_F(TouchDispatcherTest, TargetedByPriorityThenRegistrationThenStandard) {
    Targeted late("late", false), first("first", false), same("same", false);
    Standard all("all");
    // Were there one common order, -500 would put this delegate first. The others run from low to
    // high priority, and the two at 10 keep the order in which they were added.
    d.addStandard(&all, nullptr, -500);  // standard handlers always come after targeted ones
    d.addTargeted(&late, nullptr, 10, true);
    d.addTargeted(&first, nullptr, -128, true);
    d.addTargeted(&same, nullptr, 10, true);
    d.dispatch(Phase::Began, {&t0});
    EXPECT_EQ(events, (std::vector<std::string>{"first began 0", "late began 0", "same began 0",
                                                "all began 0"}));
}

TEST_F(TouchDispatcherTest, SwallowedTouchReachesNobodyAfterTheClaimer) {
    Targeted menu("menu", true), layer("layer", true);
    Standard all("all");
    d.addTargeted(&menu, nullptr, -128, true);
    d.addTargeted(&layer, nullptr, 0, true);
    d.addStandard(&all, nullptr, 0);
    d.dispatch(Phase::Began, {&t0});
    d.dispatch(Phase::Moved, {&t0});
    d.dispatch(Phase::Ended, {&t0});
    EXPECT_EQ(events, (std::vector<std::string>{"menu began 0", "menu moved 0", "menu ended 0"}));
}

TEST_F(TouchDispatcherTest, ClaimWithoutSwallowSharesTheTouch) {
    Targeted a("a", true), b("b", true);
    Standard all("all");
    d.addTargeted(&a, nullptr, 0, false);
    d.addTargeted(&b, nullptr, 1, false);
    d.addStandard(&all, nullptr, 0);
    d.dispatch(Phase::Began, {&t0});
    d.dispatch(Phase::Ended, {&t0});
    EXPECT_EQ(events, (std::vector<std::string>{"a began 0", "b began 0", "all began 0",
                                                "a ended 0", "b ended 0", "all ended 0"}));
}

TEST_F(TouchDispatcherTest, OnlyClaimedTouchesEndAtATargetAndOthersGoToAllAtOnce) {
    // The targeted delegate claims only the first finger; the second reaches the layer.
    struct ClaimFirst : Targeted {
        ClaimFirst() : Targeted("menu") {}
        bool touchBegan(Touch& t) override {
            // The base is called for its record only; its result, a claim on every touch, is
            // dropped in favour of the test on the id.
            Targeted::touchBegan(t);
            return t.id == 0;
        }
    } menu;
    Standard all("all");
    d.addTargeted(&menu, nullptr, -128, true);
    d.addStandard(&all, nullptr, 0);
    // Both fingers travel in one dispatch. Finger 0 is claimed and swallowed, so the standard
    // delegate's call holds finger 1 alone, and the split stays the same when both end.
    d.dispatch(Phase::Began, {&t0, &t1});
    d.dispatch(Phase::Ended, {&t0, &t1});
    EXPECT_EQ(events, (std::vector<std::string>{"menu began 0", "menu began 1", "all began 1",
                                                "menu ended 0", "all ended 1"}));
}

TEST_F(TouchDispatcherTest, DelegateRemovedDuringDeliveryIsNotCalledAgain) {
    struct Remover : Targeted {
        TouchDispatcher* d;
        const void* victim;
        Remover(TouchDispatcher* dd, const void* v)
            : Targeted("remover", false), d(dd), victim(v) {}
        bool touchBegan(Touch& t) override {
            // The victim has priority 1 against the remover's 0, so it goes while its turn is
            // still to come in the same dispatch. The remover claims nothing; otherwise the
            // swallowed touch would hide whether the removal worked.
            d->remove(victim);
            return Targeted::touchBegan(t);
        }
    };
    Targeted victim("victim");
    Remover remover(&d, &victim);
    d.addTargeted(&remover, nullptr, 0, true);
    d.addTargeted(&victim, nullptr, 1, true);
    d.dispatch(Phase::Began, {&t0});
    EXPECT_EQ(events, (std::vector<std::string>{"remover began 0"}));
}

}  // namespace
