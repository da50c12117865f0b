// The desktop stand-in for the Java host's voice recorder, on SDL's disk driver (its input
// file is the microphone, its output file the speaker) and on the dummy driver (none).
#if PRIMER_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/desktop/RecorderHost.h"
#include "tests/desktop/DesktopTestKit.h"

using namespace desktoptest;
using desktop::RecorderHost;
using desktop::VoiceRecorder;

namespace {

const engine::JavaStaticMethod kMethod{"com/example/Host", "setVideo", "(Ljava/lang/String;)V"};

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

// The recorder behind its host stand-in, with what they log and trace.
struct Recorder {
    RecordingLog log;
    RecordingTrace trace;
    VoiceRecorder recorder{log};
    RecorderHost host{recorder, log, trace, kMethod};
    bool send(const char* command) { return host.callStaticStringMethod(kMethod, command); }
};

void pumpFor(VoiceRecorder& recorder, int ms) {
    for (int t = 0; t < ms; t += 10) {
        recorder.pump();
        SDL_Delay(10);
    }
}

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
        r.send("stopPlay");
        EXPECT_TRUE(r.log.lines.empty());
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
        ASSERT_TRUE(recorder.startRecording());
        pumpFor(recorder, 200);
        // Playing stops the recording first and keeps the take.
        ASSERT_TRUE(recorder.startPlayback());
        EXPECT_FALSE(recorder.isRecording());
        EXPECT_FALSE(recorder.take().empty());
        recorder.stopPlayback();
        EXPECT_FALSE(recorder.isPlaying());
    }
    ::unsetenv("SDL_DISKAUDIOFILEIN");
    ::unsetenv("SDL_DISKAUDIOFILE");
}

TEST(VoiceRecorder, WithoutAMicrophoneEachCommandIsLoggedAndIgnored) {
    AudioDriver dummy("dummy");
    Recorder r;
    EXPECT_TRUE(r.send("record"));
    EXPECT_FALSE(r.recorder.isRecording());
    r.send("stopRecord");
    r.send("play");
    EXPECT_FALSE(r.recorder.isPlaying());
    r.send("stopPlay");
    r.send("dance");
    EXPECT_EQ(r.log.lines, (std::vector<std::string>{"no microphone, record ignored",
                                                     "no recording to play, play ignored",
                                                     "unknown voice command: dance"}));
}

TEST(VoiceRecorder, OtherClassesAndMethodsAreNotStoodInFor) {
    AudioDriver dummy("dummy");
    RecordingLog log;
    RecordingTrace trace;
    VoiceRecorder recorder(log);
    RecorderHost host(recorder, log, trace, kMethod);
    EXPECT_FALSE(
        host.callStaticStringMethod({"com/other/Host", "setVideo", kMethod.signature}, "record"));
    EXPECT_FALSE(
        host.callStaticStringMethod({kMethod.className, "other", kMethod.signature}, "record"));
    EXPECT_FALSE(host.callStaticStringMethod({kMethod.className, "setVideo", "(I)V"}, "record"));
    EXPECT_EQ(trace.lines,
              (std::vector<std::string>{"host skipped setVideo record", "host skipped other record",
                                        "host skipped setVideo record"}));
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
