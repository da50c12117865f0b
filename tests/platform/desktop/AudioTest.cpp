// Music and effects through SDL_mixer on SDL's dummy and disk drivers (no sound card needed).
#if PRIMER_HAVE_DESKTOP

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/assets/DirectoryAssets.h"
#include "engine/core/Scene.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/WindowNotice.h"
#include "platform/desktop/SdlAudio.h"
#include "platform/headless/HeadlessPlatform.h"
#include "tests/platform/desktop/DesktopTestKit.h"

using namespace desktoptest;
using desktop::SdlAudio;

namespace {

class Audio : public ::testing::Test {
  protected:
    void SetUp() override {
        writeTone(dir.path("tone.wav"), 2.0);
        writeTone(dir.path("blip.wav"), 0.05);
    }
    TempDir dir;
    engine::DirectoryAssets assets{{dir.path()}};
    RecordingLog log;
};

// No device is opened then, so none is closed at exit (SDL waits for its mixing thread).
TEST_F(Audio, WithoutASoundDeviceNoneIsOpenedCallsStillBehaveAndItSaysSoOnce) {
    SdlAudio audio(assets, log, "no-such-driver");
    EXPECT_FALSE(audio.isOpen());
    EXPECT_EQ(audio.driver(), "dummy") << "SDL's sound is there for the voice recorder";
    EXPECT_EQ(log.count("no sound device found; playing without sound"), 1);
    EXPECT_EQ(log.lines.size(), 1u);
    std::uint32_t id = audio.playEffect("tone.wav", false);
    EXPECT_EQ(id, 1u);
    EXPECT_EQ(audio.playEffect("tone.wav", true), 2u);
    EXPECT_FALSE(audio.isEffectPlaying(id));
    audio.playMusic("tone.wav", true);
    audio.pauseAllEffects();
    audio.stopEffect(id);
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_EQ(log.lines.size(), 1u);
}

// In a window a person plays in, the missing device is said in the window too: a dark band
// at the top with the sentence, that goes by itself and is not traced; a script's window
// (tellMissingSound off) shows nothing of it.
TEST_F(Audio, AMissingDeviceIsToldInTheWindowForAFewSecondsUnlessScripted) {
    std::vector<std::string> traces[2];
    for (bool tell : {true, false}) {
        SCOPED_TRACE(tell ? "a person's window" : "a script's window");
        RecordingTrace trace;
        desktop::DesktopOptions o = offscreenOptions(dir.path(), 1024, 768, &trace);
        o.audioDriver = "no-such-driver";
        o.tellMissingSound = tell;
        std::string error;
        auto p = desktop::DesktopPlatform::create(o, error);
        ASSERT_TRUE(p) << error;
        p->engine().director().setFrameSize(p->surfaceSize());
        p->engine().director().runWithScene(engine::Scene::create(p->engine(), "Empty"));
        EXPECT_EQ(p->notice().isShowing(), tell);
        p->advance(1 / 60.0f);
        SDL_Surface* frame = drawAndCapture(*p);
        ASSERT_TRUE(frame);
        // The band is dark where no letter is; the white text lies in its middle.
        Rgb corner = pixel(frame, 4, 4), below = pixel(frame, 4, 100);
        EXPECT_EQ(near(corner, {20, 20, 20}, 12), tell) << corner;
        EXPECT_TRUE(near(below, {0, 0, 0}, 4)) << below;
        int bright = 0;
        for (int x = 300; x < 724; ++x)
            for (int y = 5; y < 50; ++y) bright += pixel(frame, x, y).r > 200;
        EXPECT_EQ(bright > 50, tell) << bright;
        for (int i = 0; i < 6 * 60; ++i) p->advance(1 / 60.0f);
        EXPECT_FALSE(p->notice().isShowing()) << "gone after six seconds";
        EXPECT_TRUE(near(pixel(drawAndCapture(*p), 4, 4), {0, 0, 0}, 4));
        EXPECT_EQ(trace.count("scene Empty"), 1);
        traces[tell] = trace.lines;
    }
    EXPECT_EQ(traces[true], traces[false]) << "nothing of the notice in the trace";
}

TEST_F(Audio, AnEffectIdStopsOnlyItsOwnSound) {
    SdlAudio audio(assets, log, "dummy");
    std::uint32_t first = audio.playEffect("tone.wav", false);
    audio.stopEffect(first);
    EXPECT_FALSE(audio.isEffectPlaying(first));
    // The next sound may get the freed channel; the old id must not cut it off.
    std::uint32_t second = audio.playEffect("tone.wav", false);
    std::uint32_t third = audio.playEffect("tone.wav", false);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, first + 2);
    audio.stopEffect(first);
    EXPECT_TRUE(audio.isEffectPlaying(second));
    EXPECT_TRUE(audio.isEffectPlaying(third));

    audio.pauseAllEffects();
    EXPECT_TRUE(audio.isEffectPaused(second));
    EXPECT_TRUE(audio.isEffectPaused(third));
    audio.resumeAllEffects();
    EXPECT_TRUE(audio.isEffectPlaying(second));
    audio.stopAllEffects();
    EXPECT_FALSE(audio.isEffectPlaying(second));
    EXPECT_FALSE(audio.isEffectPlaying(third));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(Audio, AShortEffectEndsByItselfUnlessLooped) {
    SdlAudio audio(assets, log, "dummy");
    std::uint32_t once = audio.playEffect("blip.wav", false);
    std::uint32_t looped = audio.playEffect("blip.wav", true);
    // The dummy driver consumes sound in real time, on a thread of its own that a loaded
    // machine may hold back: wait for the 50 ms blip to end, up to a generous bound.
    for (int ms = 0; ms < 5000 && audio.isEffectPlaying(once); ms += 10) SDL_Delay(10);
    EXPECT_FALSE(audio.isEffectPlaying(once));
    EXPECT_TRUE(audio.isEffectPlaying(looped));
}

TEST_F(Audio, MoreEffectsThanChannelsAllPlay) {
    SdlAudio audio(assets, log, "dummy");
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(audio.playEffect("tone.wav", false));
    for (std::uint32_t id : ids) EXPECT_TRUE(audio.isEffectPlaying(id)) << id;
}

TEST_F(Audio, AMissingOrBrokenSoundStillGetsItsIdAndOneLogLine) {
    std::ofstream(dir.path("broken.ogg")) << "not a sound";
    SdlAudio audio(assets, log, "dummy");
    audio.preloadEffect("gone.ogg");
    EXPECT_EQ(audio.playEffect("gone.ogg", false), 1u);
    EXPECT_EQ(audio.playEffect("gone.ogg", false), 2u);
    EXPECT_FALSE(audio.isEffectPlaying(2));
    audio.playMusic("gone.ogg", true);
    EXPECT_FALSE(audio.isMusicPlaying());
    audio.playEffect("broken.ogg", false);
    audio.playEffect("broken.ogg", false);
    audio.playMusic("broken.ogg", false);
    EXPECT_EQ(log.count("sound not found: gone.ogg"), 1);
    int broken = 0;
    for (const auto& l : log.lines) broken += l.rfind("sound unreadable: broken.ogg", 0) == 0;
    EXPECT_EQ(broken, 1);
}

TEST_F(Audio, MusicLoopsPausesResumesAndStops) {
    SdlAudio audio(assets, log, "dummy");
    audio.preloadMusic("blip.wav");
    audio.playMusic("blip.wav", true);
    SDL_Delay(200);  // four times its length: only a loop keeps it going
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.pauseMusic();
    EXPECT_TRUE(audio.isMusicPaused());
    audio.resumeMusic();
    EXPECT_TRUE(audio.isMusicPlaying());
    audio.stopMusic();
    EXPECT_FALSE(audio.isMusicPlaying());
    EXPECT_FALSE(audio.isMusicPaused());
}

// The disk driver writes what the mixer produced to a file: the sound really goes out,
// at the effects volume.
TEST_F(Audio, TheDiskDriverHearsAnEffectAtItsVolume) {
    ::setenv("SDL_DISKAUDIODELAY", "5", 1);
    auto heard = [&](float volume, const std::string& out) {
        ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        {
            SdlAudio audio(assets, log, "disk");
            EXPECT_EQ(audio.driver(), "disk");
            audio.setEffectsVolume(volume);
            EXPECT_FLOAT_EQ(audio.effectsVolume(), volume);
            audio.playEffect("tone.wav", false);
            SDL_Delay(300);
        }
        return readSamples(out);
    };
    auto loud = heard(1.0f, dir.path("loud.raw"));
    auto quiet = heard(0.0f, dir.path("quiet.raw"));
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_DISKAUDIODELAY");
    EXPECT_GT(loud.size(), 1000u);
    EXPECT_GT(loudest(loud), 6000);
    EXPECT_GT(quiet.size(), 1000u);
    EXPECT_EQ(loudest(quiet), 0);
}

// Loud music and a loud effect together: the mix has headroom, so the sum is turned down
// smoothly instead of being cut off flat at full scale, while each alone keeps its level.
TEST_F(Audio, MusicAndTheLoudestEffectTogetherNeverClipAndEachAloneKeepsItsLevel) {
    writeTone(dir.path("full.wav"), 2.0, 44100, 32767);
    ::setenv("SDL_DISKAUDIODELAY", "5", 1);
    auto heard = [&](bool music, bool effect, const std::string& out) {
        ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
        {
            SdlAudio audio(assets, log, "disk");
            audio.setMusicVolume(1);
            audio.setEffectsVolume(1);
            if (music) audio.playMusic("full.wav", true);
            if (effect) audio.playEffect("tone.wav", false);
            SDL_Delay(400);
        }
        return readSamples(out);
    };
    auto both = heard(true, true, dir.path("both.raw"));
    auto music = heard(true, false, dir.path("music.raw"));
    auto effect = heard(false, true, dir.path("effect.raw"));
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_DISKAUDIODELAY");
    ASSERT_GT(both.size(), 10000u);
    auto atFullScale = std::count_if(both.begin(), both.end(),
                                     [](std::int16_t s) { return s >= 32767 || s <= -32767; });
    EXPECT_EQ(atFullScale, 0);
    EXPECT_GT(loudest(both), 30000) << "the sum is still loud";
    // A 12000 tone alone comes out at 12000, full-scale music alone just under full scale.
    EXPECT_NEAR(loudest(effect), 12000, 200);
    EXPECT_GT(loudest(music), 31000);
}

// A script run in a window is checked by its trace just as a headless one is.
TEST_F(Audio, AWindowTracesTheSameSoundLinesAsHeadless) {
    auto play = [](engine::Audio& a) {
        a.preloadMusic("tone.wav");
        a.playMusic("tone.wav", true);
        a.setMusicVolume(0.5f);
        a.preloadEffect("blip.wav");
        a.playEffect("blip.wav", false);
        a.playEffect("gone.ogg", true);
        a.stopEffect(1);
        a.pauseAllEffects();
        a.resumeAllEffects();
        a.stopAllEffects();
        a.setEffectsVolume(0.25f);
        a.pauseMusic();
        a.resumeMusic();
        a.stopMusic();
    };
    RecordingTrace window;
    {
        ScopedNoDisplay none;
        auto p = offscreen(dir.path(), 64, 64, &window);
        ASSERT_TRUE(p);
        play(p->engine().audio());
    }
    headless::HeadlessOptions o;
    o.assetDir = dir.path();
    headless::HeadlessPlatform h(o);
    play(h.engine().audio());

    std::vector<std::string> fromHeadless;
    for (const std::string& line : h.trace().lines())
        fromHeadless.push_back(line.substr(line.find(' ') + 1));  // less the time
    EXPECT_EQ(window.lines, fromHeadless);
    EXPECT_EQ(window.count("effect play blip.wav id=1"), 1);
    EXPECT_EQ(window.count("log sound not found: gone.ogg"), 1);
}

}  // namespace

#endif  // PRIMER_HAVE_DESKTOP
