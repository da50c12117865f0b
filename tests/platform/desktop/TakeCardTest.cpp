// The card a take earns in the window: the recorder's host tells each take's end, the
// window's target judges it off the frame thread, and the card shows for four seconds,
// drawn under the message dialog and taking no touches.
#if PRIMER_HAVE_DESKTOP

#include <gtest/gtest.h>

#include "app/design/HostCommands.h"
#include "driver/DesktopTarget.h"
#include "engine/core/Engine.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/MessageDialog.h"
#include "platform/desktop/RecorderHost.h"
#include "platform/desktop/SdlRenderer.h"
#include "platform/desktop/TakeCard.h"
#include "platform/practicelog/PracticeStore.h"
#include "tests/platform/desktop/DesktopTestKit.h"

using namespace desktoptest;

namespace {

class NoMessages : public engine::MessageBox {
  public:
    void show(const std::string&, const std::string&) override {}
};

// A microphone that hands over a block of samples at each drain.
class SteadyMicrophone : public desktop::Microphone {
  public:
    [[nodiscard]] bool open(std::string&) override { return true; }
    [[nodiscard]] bool drain(std::vector<std::int16_t>& into) override {
        into.insert(into.end(), 441, 1000);
        return true;
    }
    void close() override {}
};

TEST(TakeCard, TheHostTellsEachTakeOnceAsItEnds) {
    const engine::JavaStaticMethod method{"com/example/Host", "setVideo", "(Ljava/lang/String;)V"};
    RecordingLog log;
    RecordingTrace trace;
    NoMessages messages;
    desktop::VoiceRecorder recorder(log, std::make_unique<SteadyMicrophone>());
    desktop::RecorderHost host(recorder, messages, log, trace, method);
    std::vector<std::size_t> takes;
    host.onTakeEnded([&](const std::vector<std::int16_t>& take, int rate) {
        EXPECT_EQ(rate, desktop::VoiceRecorder::kSampleRate);
        takes.push_back(take.size());
    });
    host.callStaticStringMethod(method, "stopRecord");  // nothing recorded: no take
    host.callStaticStringMethod(method, "record");
    for (int i = 0; i < 3; ++i) host.frame(0.1);
    host.callStaticStringMethod(method, "stopRecord");
    host.callStaticStringMethod(method, "stopRecord");  // already stopped: no second take
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_EQ(takes[0], 4u * 441u);  // three frames, and what the stop drains
}

// A small window whose recorder records silence from its test source.
driver::Options silentWindow(const TempDir& dir) {
    driver::Options o;
    o.assetDir = PRIMER_TEST_ASSETS;
    o.width = 640;
    o.height = 480;
    o.sizeGiven = true;
    o.tourDir = dir.path();
    return o;
}

TEST(TakeCard, ComesAfterATakeForFourSecondsUnderTheDialog) {
    ScopedNoDisplay noDisplay;
    TempDir dir;
    driver::Options o = silentWindow(dir);
    std::string error;
    auto target = driver::DesktopTarget::create(o, nullptr, false, error);
    ASSERT_TRUE(target) << error;
    target->engine().director().setFrameSize(target->platform().surfaceSize());
    target->enableTakeFeedback();
    desktop::TakeCard& card = target->platform().card();
    // The reading screen would publish its passage; the take is of silence.
    target->engine().shownIndex().publish(8);
    engine::JavaHost& host = target->engine().javaHost();
    host.callStaticStringMethod(primer::voiceRecorderMethod(), "record");
    for (int i = 0; i < 30; ++i) target->frame();
    EXPECT_FALSE(card.isShown());
    SDL_Surface* before = drawAndCapture(target->platform());
    const Rgb plain = pixel(before, 150, 345);
    host.callStaticStringMethod(primer::voiceRecorderMethod(), "stopRecord");
    ASSERT_TRUE(target->takeFeedback()->waitForResult(10));
    target->frame();
    ASSERT_TRUE(card.isShown());
    EXPECT_EQ(card.stars(), 0);
    EXPECT_EQ(card.sentence(), "没有听到声音哦，大声读一遍吧");
    // Its panel lies low in the window, over what was there.
    SDL_Surface* shown = drawAndCapture(target->platform());
    EXPECT_FALSE(near(pixel(shown, 150, 345), plain, 10)) << pixel(shown, 150, 345);
    EXPECT_TRUE(near(pixel(shown, 150, 345), Rgb{232, 227, 212}, 24)) << pixel(shown, 150, 345);
    // A message still comes over it; the card goes by itself.
    target->platform().dialog().show("知道了吗", "温馨提示～");
    EXPECT_TRUE(target->platform().dialog().isOpen());
    for (int i = 0; i < 4 * 60 - 10; ++i) target->frame();
    EXPECT_TRUE(card.isShown());
    for (int i = 0; i < 20; ++i) target->frame();
    EXPECT_FALSE(card.isShown());
}

// With a practice log, the window's take is kept under its passage, and the result the
// card shows follows it into the log.
TEST(TakeCard, ItsResultIsKeptWithTheTakeInThePracticeLog) {
    ScopedNoDisplay noDisplay;
    TempDir dir;
    driver::Options o = silentWindow(dir);
    o.practicePath = dir.path("practice.sqlite3");
    {
        std::string error;
        auto target = driver::DesktopTarget::create(o, nullptr, false, error);
        ASSERT_TRUE(target) << error;
        target->enableTakeFeedback();
        target->engine().shownIndex().publish(8);
        engine::JavaHost& host = target->engine().javaHost();
        host.callStaticStringMethod(primer::voiceRecorderMethod(), "record");
        for (int i = 0; i < 30; ++i) target->frame();
        host.callStaticStringMethod(primer::voiceRecorderMethod(), "stopRecord");
        ASSERT_TRUE(target->takeFeedback()->waitForResult(10));
        target->frame();
        ASSERT_TRUE(target->platform().card().isShown());
    }
    RecordingLog log;
    practicelog::PracticeStore store(o.practicePath, log);
    auto takes = store.takes();
    ASSERT_EQ(takes.size(), 1u);
    EXPECT_EQ(takes[0].passage, 8);
    EXPECT_TRUE(takes[0].hasSound());
    EXPECT_TRUE(takes[0].verdict.assessed);
    EXPECT_FALSE(takes[0].verdict.heard);
    EXPECT_EQ(takes[0].verdict.stars, 0);
}

}  // namespace

#endif
