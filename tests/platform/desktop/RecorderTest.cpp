// The desktop stand-in for the Java host's voice recorder, on SDL's disk driver (its input
// file is the microphone, its output file the speaker), on the dummy driver (none), and on
// a microphone of the test's own that goes away mid-take.
#if PRIMER_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "platform/desktop/RecorderHost.h"
#include "tests/platform/desktop/DesktopTestKit.h"

using namespace desktoptest;
using desktop::RecorderHost;
using desktop::VoiceRecorder;

namespace {

const engine::JavaStaticMethod kMethod{"com/example/Host", "setVideo", "(Ljava/lang/String;)V"};
const std::vector<engine::HostCall> kPlayEnded{{"voiceEnded", "play"}};
const std::vector<engine::HostCall> kRecordEnded{{"voiceEnded", "record"}};

// The audio subsystem on one driver for the test's length, as the sound engine keeps it.
class AudioDriver {
  public:
    explicit AudioDriver(const char* name) {
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, name, SDL_HINT_OVERRIDE);
        ok = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    }
    ~AudioDriver() {
        if (ok) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    bool ok = false;
};

// What the host put in front of the user, as "title | text".
class RecordingMessages : public engine::MessageBox {
  public:
    void show(const std::string& text, const std::string& title) override {
        lines.push_back(title + " | " + text);
    }
    std::vector<std::string> lines;
};

// The recorder behind its host stand-in, with what they log, trace and show.
struct Recorder {
    explicit Recorder(std::unique_ptr<desktop::Microphone> microphone = nullptr)
        : recorder(log, std::move(microphone)) {}
    RecordingLog log;
    RecordingTrace trace;
    RecordingMessages messages;
    VoiceRecorder recorder;
    RecorderHost host{recorder, messages, log, trace, kMethod};
    bool send(const char* command) { return host.callStaticStringMethod(kMethod, command); }
};

void pumpFor(VoiceRecorder& recorder, int ms) {
    for (int t = 0; t < ms; t += 10) {
        EXPECT_EQ(recorder.pump(), VoiceRecorder::Trouble::None);
        SDL_Delay(10);
    }
}

// A microphone whose capture thread (as a sound driver's would) hands over a block a drain
// until it is told that the device went away.
class FlakyMicrophone : public desktop::Microphone {
  public:
    explicit FlakyMicrophone(std::atomic<bool>& lost) : lost_(lost) {}
    [[nodiscard]] bool open(std::string& why) override {
        if (lost_) why = "unplugged";
        return !lost_;
    }
    [[nodiscard]] bool drain(std::vector<std::int16_t>& into) override {
        if (lost_) return false;
        into.insert(into.end(), 100, 7);
        return true;
    }
    void close() override {}

  private:
    std::atomic<bool>& lost_;
};

TEST(VoiceRecorder, RecordsTheMicrophoneAndPlaysTheTakeBack) {
    TempDir dir;
    // The disk driver reads it in real time. Ten seconds of a ramp that no silence or noise could
    // pass for: far more than the 300 ms recorded, so that a loaded machine, whose pumping runs
    // late, still records inside the file and not the silence after its end.
    std::vector<std::int16_t> voice(std::size_t(VoiceRecorder::kSampleRate) * 10);
    for (std::size_t i = 0; i < voice.size(); ++i)
        voice[i] = std::int16_t(int(i * 7 % 20000) - 10000);
    std::ofstream(dir.path("mic.raw"), std::ios::binary)
        .write(reinterpret_cast<const char*>(voice.data()), std::streamsize(voice.size() * 2));
    ::setenv("SDL_DISKAUDIOFILEIN", dir.path("mic.raw").c_str(), 1);
    ::setenv("SDL_DISKAUDIOFILE", dir.path("speaker.raw").c_str(), 1);
    std::vector<std::int16_t> take;
    {
        AudioDriver disk("disk");
        ASSERT_TRUE(disk.ok) << SDL_GetError();
        Recorder r;
        EXPECT_TRUE(r.send("record"));
        EXPECT_TRUE(r.recorder.isRecording());
        pumpFor(r.recorder, 300);
        r.send("stopRecord");
        EXPECT_FALSE(r.recorder.isRecording());
        take = r.recorder.take();
        ASSERT_GT(take.size(), 2000u);
        ASSERT_LE(take.size(), voice.size());
        EXPECT_TRUE(std::equal(take.begin(), take.end(), voice.begin()));

        r.send("play");
        EXPECT_TRUE(r.recorder.isPlaying());
        for (int t = 0; t < 10000 && r.recorder.isPlaying(); t += 10) SDL_Delay(10);
        EXPECT_FALSE(r.recorder.isPlaying()) << "the whole take was played";
        EXPECT_TRUE(r.host.inbox().take().empty()) << "the app hears of it at the host's frame";
        r.host.frame(1 / 60.0);
        EXPECT_EQ(r.host.inbox().take(), kPlayEnded);
        r.host.frame(1 / 60.0);
        EXPECT_TRUE(r.host.inbox().take().empty()) << "once";
        r.send("stopPlay");
        EXPECT_TRUE(r.log.lines.empty());
        EXPECT_TRUE(r.messages.lines.empty());
        EXPECT_EQ(r.trace.lines,
                  (std::vector<std::string>{"host setVideo record", "host setVideo stopRecord",
                                            "host setVideo play", "host setVideo stopPlay"}));
    }
    ::unsetenv("SDL_DISKAUDIOFILEIN");
    ::unsetenv("SDL_DISKAUDIOFILE");
    auto heard = readSamples(dir.path("speaker.raw"));
    ASSERT_GE(heard.size(), take.size());
    EXPECT_TRUE(std::equal(take.begin(), take.end(), heard.begin()));
}

TEST(VoiceRecorder, StopPlayCutsThePlaybackShort) {
    TempDir dir;
    ::setenv("SDL_DISKAUDIOFILEIN", "/dev/zero", 1);
    ::setenv("SDL_DISKAUDIOFILE", dir.path("speaker.raw").c_str(), 1);
    {
        AudioDriver disk("disk");
        ASSERT_TRUE(disk.ok);
        RecordingLog log;
        VoiceRecorder recorder(log);
        ASSERT_EQ(recorder.startRecording(), VoiceRecorder::Trouble::None);
        pumpFor(recorder, 200);
        // Playing stops the recording first and keeps the take.
        ASSERT_EQ(recorder.startPlayback(), VoiceRecorder::Trouble::None);
        EXPECT_FALSE(recorder.isRecording());
        EXPECT_FALSE(recorder.take().empty());
        recorder.stopPlayback();
        EXPECT_FALSE(recorder.isPlaying());
    }
    ::unsetenv("SDL_DISKAUDIOFILEIN");
    ::unsetenv("SDL_DISKAUDIOFILE");
}

// No sound device at all (the dummy driver the sound engine falls back to): the first record
// and the first play with nothing recorded each tell the user and log one line, and the app
// hears at once that they ended; the same again within the quiet time is only traced.
TEST(VoiceRecorder, WithoutAMicrophoneTheUserIsToldAndTheAppHearsTheEnd) {
    AudioDriver dummy("dummy");
    Recorder r;
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(r.send("record"));
        EXPECT_FALSE(r.recorder.isRecording());
        EXPECT_EQ(r.host.inbox().take(), kRecordEnded);
        r.send("play");
        EXPECT_FALSE(r.recorder.isPlaying());
        EXPECT_EQ(r.host.inbox().take(), kPlayEnded);
        r.host.frame(1.0);
    }
    r.send("dance");
    EXPECT_EQ(r.log.lines,
              (std::vector<std::string>{"no microphone, record ignored (no capture device)",
                                        "no recording to play, play ignored",
                                        "unknown voice command: dance"}));
    EXPECT_EQ(r.messages.lines,
              (std::vector<std::string>{"温馨提示～ | 没有找到麦克风，不能录音",
                                        "温馨提示～ | 还没有录音哦，先按录音键录一段吧"}));
    EXPECT_EQ(r.trace.count("host setVideo record"), 2);
    EXPECT_TRUE(r.host.inbox().take().empty());
}

// A message comes again each time the child asks, but not while it is up nor within the
// quiet time after it closed.
TEST(VoiceRecorder, AMessageComesAgainOnlyAfterItsQuietTime) {
    AudioDriver dummy("dummy");
    RecordingLog log;
    RecordingTrace trace;
    RecordingMessages messages;
    VoiceRecorder recorder(log);
    bool up = false;
    RecorderHost host(recorder, messages, log, trace, kMethod,
                      [&](const std::string&) { return up; });
    auto record = [&] {
        std::size_t before = messages.lines.size();
        (void)host.callStaticStringMethod(kMethod, "record");
        up = up || messages.lines.size() > before;
        return messages.lines.size() > before;
    };
    EXPECT_TRUE(record());
    for (int i = 0; i < 10 * 60; ++i) host.frame(1 / 60.0);
    EXPECT_FALSE(record()) << "still up after ten seconds";
    up = false;  // the child closes it
    host.frame(1 / 60.0);
    for (int i = 0; i < 2 * 60; ++i) host.frame(1 / 60.0);
    EXPECT_FALSE(record()) << "two seconds after it closed";
    for (int i = 0; i < 60 + 1; ++i) host.frame(1 / 60.0);
    EXPECT_TRUE(record()) << "three seconds after it closed";
    EXPECT_EQ(log.lines.size(), 2u);
}

// A microphone that fills a minute of the take a frame: the bound comes at the fifth.
class ChattyMicrophone : public desktop::Microphone {
  public:
    [[nodiscard]] bool open(std::string&) override { return true; }
    [[nodiscard]] bool drain(std::vector<std::int16_t>& into) override {
        into.resize(into.size() + std::size_t(VoiceRecorder::kSampleRate) * 60, 1);
        return true;
    }
    void close() override {}
};

TEST(VoiceRecorder, ARecordingStopsAtItsBoundAndTheAppHearsIt) {
    AudioDriver dummy("dummy");
    Recorder r(std::make_unique<ChattyMicrophone>());
    r.send("record");
    for (int i = 0; i < 4; ++i) r.host.frame(1 / 60.0);
    EXPECT_TRUE(r.recorder.isRecording());
    EXPECT_TRUE(r.host.inbox().take().empty());
    r.host.frame(1 / 60.0);
    EXPECT_FALSE(r.recorder.isRecording());
    EXPECT_EQ(r.recorder.take().size(),
              std::size_t(VoiceRecorder::kSampleRate) * VoiceRecorder::kMaxSeconds);
    EXPECT_EQ(r.host.inbox().take(), kRecordEnded);
    EXPECT_EQ(r.log.lines,
              (std::vector<std::string>{"recording reached its 300 s bound and stopped"}));
    EXPECT_TRUE(r.messages.lines.empty());
    r.send("stopRecord");  // the screen's own stop, if it comes: nothing more
    r.host.frame(1 / 60.0);
    EXPECT_TRUE(r.host.inbox().take().empty());
}

// The microphone goes away mid-take, as found on its own thread: the user hears of it on
// the next frame, from the frame thread, once in the run; the take so far is kept and plays.
TEST(VoiceRecorder, AMicrophoneLostMidTakeIsToldAtTheNextFrame) {
    AudioDriver dummy("dummy");
    std::atomic<bool> lost{false};
    Recorder r(std::make_unique<FlakyMicrophone>(lost));
    r.send("record");
    ASSERT_TRUE(r.recorder.isRecording());
    r.host.frame();
    r.host.frame();
    std::thread([&] { lost = true; }).join();
    EXPECT_TRUE(r.messages.lines.empty()) << "nothing is shown from the sound thread";
    r.host.frame();
    EXPECT_FALSE(r.recorder.isRecording());
    EXPECT_EQ(r.host.inbox().take(), kRecordEnded) << "the screen stops waiting for a tap";
    EXPECT_EQ(r.recorder.take().size(), 200u);
    EXPECT_EQ(r.messages.lines,
              (std::vector<std::string>{"温馨提示～ | 麦克风断开了，录音停下来了"}));
    EXPECT_EQ(r.log.lines, (std::vector<std::string>{"microphone lost, recording stopped"}));
    r.send("stopRecord");  // the screen still thinks it records: nothing happens
    r.send("play");
    EXPECT_TRUE(r.recorder.isPlaying()) << "the dummy driver plays what was kept";
    r.send("stopPlay");

    // Plugged in again and lost again at once: only the log line of its unplugged state, no
    // second message for the same cause within its quiet time.
    lost = false;
    r.send("record");
    r.host.frame();
    lost = true;
    r.host.frame();
    r.send("record");  // now it is not there at all
    EXPECT_EQ(r.messages.lines,
              (std::vector<std::string>{"温馨提示～ | 麦克风断开了，录音停下来了",
                                        "温馨提示～ | 没有找到麦克风，不能录音"}));
    EXPECT_EQ(r.log.lines, (std::vector<std::string>{"microphone lost, recording stopped",
                                                     "no microphone, record ignored (unplugged)"}));
}

// In the window the host speaks through the app's own dialog; the tour's silent stand-in
// records without any device, so its pictures show no message.
TEST(VoiceRecorder, InAWindowTheUserIsToldInTheAppsDialogUnlessTheStandInRecords) {
    TempDir dir;
    for (bool standIn : {false, true}) {
        SCOPED_TRACE(standIn ? "silent stand-in" : "no microphone");
        desktop::DesktopOptions o = offscreenOptions(dir.path());
        o.hostMethod = kMethod;
        o.silentMicrophone = standIn;
        std::string error;
        auto p = desktop::DesktopPlatform::create(o, error);
        ASSERT_TRUE(p) << error;
        p->engine().director().setFrameSize(p->surfaceSize());
        struct Heard : engine::HostCallDelegate {
            std::vector<engine::HostCall> calls;
            void hostCalled(const engine::HostCall& call) override { calls.push_back(call); }
        } heard;
        p->engine().director().hostCallDispatcher().add(&heard, nullptr);
        EXPECT_TRUE(p->services().javaHost.callStaticStringMethod(kMethod, "record"));
        p->advance(1 / 60.0f);
        EXPECT_EQ(heard.calls, standIn ? std::vector<engine::HostCall>{} : kRecordEnded)
            << "the app's next frame hears that the recording did not start";
        p->advance(1 / 60.0f);
        p->engine().director().hostCallDispatcher().remove(&heard);
        EXPECT_EQ(p->recorder().isRecording(), standIn);
        EXPECT_EQ(p->dialog().isOpen(), !standIn);
        if (!standIn) {
            EXPECT_EQ(p->dialog().title(), "温馨提示～");
            EXPECT_EQ(p->dialog().text(), "没有找到麦克风，不能录音");
        } else {
            EXPECT_EQ(p->recorder().take().size(), 2u * 735) << "a frame of silence a frame";
        }
    }
}

TEST(VoiceRecorder, OtherClassesAndMethodsAreNotStoodInFor) {
    AudioDriver dummy("dummy");
    RecordingLog log;
    RecordingTrace trace;
    RecordingMessages messages;
    VoiceRecorder recorder(log);
    RecorderHost host(recorder, messages, log, trace, kMethod);
    EXPECT_FALSE(
        host.callStaticStringMethod({"com/other/Host", "setVideo", kMethod.signature}, "record"));
    EXPECT_FALSE(
        host.callStaticStringMethod({kMethod.className, "other", kMethod.signature}, "record"));
    EXPECT_FALSE(host.callStaticStringMethod({kMethod.className, "setVideo", "(I)V"}, "record"));
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{"host skipped setVideo record", "host skipped other record",
                                        "host skipped setVideo record"}));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(messages.lines.empty());
}

// A voice of a given pitch, a frame's worth (1/60 s) a drain.
class ToneMicrophone : public desktop::Microphone {
  public:
    [[nodiscard]] bool open(std::string&) override { return true; }
    [[nodiscard]] bool drain(std::vector<std::int16_t>& into) override {
        for (int i = 0; i < VoiceRecorder::kSampleRate / 60; ++i, ++n_)
            into.push_back(
                std::int16_t(8000 * std::sin(n_ * pitch * 6.2832 / VoiceRecorder::kSampleRate)));
        return true;
    }
    void close() override {}
    double pitch = 300;

  private:
    long n_ = 0;
};

// With a practice log, a take is kept under the passage the screen shows and Play plays
// that passage's latest take, in this run and the next; a passage without one plays as
// with nothing recorded. Before any passage is shown, the recorder is as without a log.
TEST(VoiceRecorder, WithAPracticeLogTakesArePerPassageAndOutliveTheRun) {
    AudioDriver dummy("dummy");
    TempDir dir;
    const std::string file = dir.path("practice.sqlite3");
    std::int64_t clock = 1000;
    auto now = [&clock] { return clock += 1000; };
    engine::ShownIndex shown;
    auto record = [](Recorder& r, int frames) {
        r.send("record");
        for (int i = 0; i < frames; ++i) r.host.frame(1 / 60.0);
        r.send("stopRecord");
        return r.recorder.take();
    };
    // How closely `played` follows `take` (1: the same), through the compression.
    auto likeness = [](const std::vector<std::int16_t>& take,
                       const std::vector<std::int16_t>& played) {
        double dot = 0, norm = 0;
        for (std::size_t i = 0; i < take.size() && i < played.size(); ++i) {
            dot += double(take[i]) * played[i];
            norm += double(take[i]) * take[i];
        }
        return norm > 0 ? dot / norm : 0.0;
    };
    std::vector<std::int16_t> eight, nine;
    {
        practicelog::TakeKeeper keeper(file, now);
        auto microphone = std::make_unique<ToneMicrophone>();
        ToneMicrophone& mic = *microphone;
        Recorder r(std::move(microphone));
        r.host.keepTakesIn(keeper, shown);
        record(r, 20);  // no passage shown: not kept
        shown.publish(8);
        eight = record(r, 30);
        shown.publish(9);
        mic.pitch = 500;
        record(r, 12);
        nine = record(r, 10);  // the latest of passage 9

        shown.publish(8);
        r.send("play");
        EXPECT_EQ(r.recorder.take().size(), eight.size());
        EXPECT_GT(likeness(eight, r.recorder.take()), 0.8);
        r.send("stopPlay");
        shown.publish(10);
        r.send("play");
        EXPECT_TRUE(r.recorder.take().empty());
        EXPECT_EQ(r.messages.lines,
                  (std::vector<std::string>{"温馨提示～ | 还没有录音哦，先按录音键录一段吧"}));
        keeper.flush();
        r.host.frame(1 / 60.0);
        EXPECT_EQ(r.log.lines, (std::vector<std::string>{"no recording to play, play ignored"}));
    }
    practicelog::TakeKeeper keeper(file, now);
    Recorder again;
    again.host.keepTakesIn(keeper, shown);
    for (const auto* take : {&eight, &nine}) {
        shown.publish(take == &eight ? 8 : 9);
        again.send("play");
        EXPECT_EQ(again.recorder.take().size(), take->size());
        EXPECT_GT(likeness(*take, again.recorder.take()), 0.8);
        again.send("stopPlay");
    }
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
