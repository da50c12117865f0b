#include "engine/services/HostInbox.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "platform/headless/HeadlessPlatform.h"

using engine::HostCall;

// Calls posted from several threads while the frame thread takes them: none is lost or
// doubled, and each thread's calls keep their order.
TEST(HostInbox, PostsFromManyThreadsArriveOnceEachInOrder) {
    engine::HostInbox inbox;
    constexpr int kThreads = 4, kEach = 2000;
    std::vector<std::thread> posters;
    for (int t = 0; t < kThreads; ++t)
        posters.emplace_back([&inbox, t] {
            for (int i = 0; i < kEach; ++i) inbox.post({std::to_string(t), std::to_string(i)});
        });
    std::vector<int> next(kThreads, 0);
    auto check = [&](const std::vector<HostCall>& calls) {
        for (const HostCall& c : calls) {
            int t = std::stoi(c.name);
            ASSERT_EQ(std::stoi(c.argument), next[t]) << "thread " << t;
            ++next[t];
        }
    };
    for (int round = 0; round < 50; ++round) check(inbox.take());
    for (std::thread& p : posters) p.join();
    check(inbox.take());
    EXPECT_EQ(next, std::vector<int>(kThreads, kEach));
    EXPECT_TRUE(inbox.take().empty());
}

// The director hands posted calls over at the start of a frame, in order, paused or not;
// a delegate that removes itself hears no more.
TEST(HostInbox, TheDirectorDeliversThemAtTheStartOfTheNextFrame) {
    headless::HeadlessPlatform platform({});
    engine::Engine& engine = platform.engine();
    struct Heard : engine::HostCallDelegate {
        engine::Director* director = nullptr;
        std::vector<HostCall> calls;
        void hostCalled(const HostCall& call) override {
            calls.push_back(call);
            if (call.name == "last") director->hostCallDispatcher().remove(this);
        }
    } heard;
    heard.director = &engine.director();
    engine.director().hostCallDispatcher().add(&heard, nullptr);
    engine.director().runWithScene(engine::Scene::create(engine, "Empty"));
    engine::HostInbox& inbox = engine.javaHost().inbox();
    inbox.post({"a", "1"});
    inbox.post({"last", "2"});
    inbox.post({"after", "3"});
    EXPECT_TRUE(heard.calls.empty());
    engine.director().pause();
    platform.frames(1);
    EXPECT_EQ(heard.calls, (std::vector<HostCall>{{"a", "1"}, {"last", "2"}}));
    inbox.post({"again", ""});
    platform.frames(1);
    EXPECT_EQ(heard.calls.size(), 2u);
}
