/*
 * Drives web::WebAudio with files held in memory and a fake page in place of the browser's sound.
 * A play call looks the file up, decodes it if that has not been done, uploads it once and starts
 * a voice; the tests then compare the fake's buffers, voices and volumes with what was asked. They
 * fix the rules callers lean on: effect ids advance even when nothing can be heard, a file is
 * decoded and complained of once, and music stays apart from effects.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/web/WebAudio.h"
#include "tests/support/MemoryAssets.h"

namespace {

using web::SoundOutput;

// The page's side, as state: the buffers it was given and the voices that play.
class FakeOutput : public SoundOutput {
  public:
    // The paused flag starts false, so starting a voice again under the same id also clears an
    // earlier pause.
    struct Voice {
        Buffer buffer;
        bool loop;
        Bus bus;
        bool paused = false;
    };

    // Returns 0 for a refused sound. Otherwise the handle is the count after the push, so the
    // first buffer is 1 and 0 never names a real one.
    [[nodiscard]] Buffer upload(const web::DecodedSound& sound) override {
        if (!takesSound) return 0;
        seconds.push_back(sound.seconds());
        return Buffer(seconds.size());
    }
    // Assigning by id replaces a voice that already plays under it, so a second piece of music
    // does not add a second voice.
    void start(std::uint32_t voice, Buffer b, bool loop, Bus bus) override {
        voices[voice] = {b, loop, bus};
    }
    void stop(std::uint32_t voice) override { voices.erase(voice); }
    void pause(std::uint32_t voice) override { set(voice, true); }
    void resume(std::uint32_t voice) override { set(voice, false); }
    void stopBus(Bus bus) override {
        std::erase_if(voices, [&](auto& v) { return v.second.bus == bus; });
    }
    void pauseBus(Bus bus) override { setBus(bus, true); }
    void resumeBus(Bus bus) override { setBus(bus, false); }
    void setVolume(Bus bus, float volume) override { volumes[bus] = volume; }

    bool takesSound = true;
    std::vector<double> seconds;  // of each buffer uploaded, in order
    std::map<std::uint32_t, Voice> voices;
    std::map<Bus, float> volumes;

  private:
    // Looks the id up with find, since operator[] would create a voice for an id that was never
    // started.
    void set(std::uint32_t voice, bool paused) {
        if (auto it = voices.find(voice); it != voices.end()) it->second.paused = paused;
    }
    void setBus(Bus bus, bool paused) {
        for (auto& [id, v] : voices)
            if (v.bus == bus) v.paused = paused;
    }
};

class Lines : public engine::Log {
  public:
    // Copies the text, because the view need not stay valid after the call.
    void write(std::string_view line) override { lines.emplace_back(line); }
    std::vector<std::string> lines;
};

std::string packSound(const std::string& name) {
    std::ifstream in(std::string(PRIMER_TEST_ASSETS) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class WebAudioTest : public ::testing::Test {
  protected:
    // The members, audio included, are built before this body runs; the files are added afterwards
    // and still found, so audio must see this very map and not a copy.
    WebAudioTest() {
        assets.files["title.ogg"] = packSound("title.ogg");
        assets.files["app_bg.ogg"] = packSound("app_bg.ogg");
        assets.files["odd.ogg"] = "not a sound";
    }
    testsupport::MemoryAssets assets;
    Lines log;
    FakeOutput out;
    // Declared last because it is built from the three members above and must be destroyed before
    // them.
    web::WebAudio audio{assets, log, out};
};

TEST_F(WebAudioTest, EachFileIsDecodedOnceAndEveryEffectGetsTheNextId) {
    audio.preloadEffect("title.ogg");
    EXPECT_EQ(audio.playEffect("title.ogg", false), 1u);
    // A missing or unreadable file still uses up an id, so the second title.ogg gets 5 and not 2.
    EXPECT_EQ(audio.playEffect("missing.ogg", false), 2u);
    EXPECT_EQ(audio.playEffect("odd.ogg", true), 3u);
    EXPECT_EQ(audio.playEffect("missing.ogg", false), 4u);
    EXPECT_EQ(audio.playEffect("title.ogg", true), 5u);
    ASSERT_EQ(out.seconds.size(), 1u) << "one upload for the file played twice";
    EXPECT_NEAR(out.seconds[0], 0.9, 0.01);
    EXPECT_EQ(out.voices.size(), 2u) << "what cannot be heard is not started";
    EXPECT_FALSE(out.voices.at(1).loop);
    EXPECT_TRUE(out.voices.at(5).loop);
    // missing.ogg was asked for twice, yet there are two lines in all: one for it and one for
    // odd.ogg.
    ASSERT_EQ(log.lines.size(), 2u) << "each bad file named once";
    EXPECT_EQ(log.lines[0], "sound not found: missing.ogg");
    // rfind with position 0 tests that the line starts with this text; the decoder's fuller reason
    // may follow.
    EXPECT_EQ(log.lines[1].rfind("sound unreadable: odd.ogg (not Ogg Vorbis", 0), 0u)
        << log.lines[1];
}

// Preloading decodes nothing; the page decodes one waiting sound a frame, in order, and a
// sound played before its turn is decoded then and not again. What cannot be read at all is
// named at the preload, as the other backends name it.
TEST_F(WebAudioTest, PreloadsWaitToBeDecodedOneAtATime) {
    audio.preloadMusic("app_bg.ogg");
    audio.preloadEffect("title.ogg");
    audio.preloadEffect("app_bg.ogg");
    audio.preloadEffect("missing.ogg");
    audio.preloadEffect("odd.ogg");
    EXPECT_TRUE(out.seconds.empty());
    // odd.ogg exists, so nothing is said of it yet; its contents are found to be bad only when its
    // turn to be decoded comes.
    ASSERT_EQ(log.lines, std::vector<std::string>{"sound not found: missing.ogg"});

    EXPECT_TRUE(audio.decodePending());
    ASSERT_EQ(out.seconds.size(), 1u);
    audio.playEffect("title.ogg", false);  // before its turn
    ASSERT_EQ(out.seconds.size(), 2u) << "app_bg.ogg was first";
    // The return value says that a waiting sound was dealt with, even one that fails to decode.
    // title.ogg and the second app_bg.ogg cost no turn, so the next call already finds nothing
    // left.
    EXPECT_TRUE(audio.decodePending());  // odd.ogg, title.ogg being decoded already
    EXPECT_EQ(out.seconds.size(), 2u);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_FALSE(audio.decodePending());
    // Music and effects share the decoded sounds: app_bg.ogg was preloaded as both and is uploaded
    // once.
    audio.playMusic("app_bg.ogg", true);
    EXPECT_EQ(out.seconds.size(), 2u) << "each file decoded once";
}

TEST_F(WebAudioTest, MusicIsItsOwnVoiceThatEffectCallsLeaveAlone) {
    audio.playMusic("app_bg.ogg", true);
    std::uint32_t effect = audio.playEffect("title.ogg", false);
    audio.stopEffect(0);  // an id no effect has
    audio.pauseAllEffects();
    EXPECT_FALSE(out.voices.at(SoundOutput::kMusicVoice).paused);
    EXPECT_TRUE(out.voices.at(effect).paused);
    audio.stopAllEffects();
    ASSERT_EQ(out.voices.size(), 1u);
    EXPECT_EQ(out.voices.at(SoundOutput::kMusicVoice).bus, SoundOutput::Bus::Music);
    EXPECT_TRUE(out.voices.at(SoundOutput::kMusicVoice).loop);

    audio.pauseMusic();
    EXPECT_TRUE(out.voices.at(SoundOutput::kMusicVoice).paused);
    // The failed call must not stop the old voice first, or there would be nothing left for
    // resumeMusic to resume.
    audio.playMusic("missing.ogg", true);
    EXPECT_TRUE(out.voices.count(SoundOutput::kMusicVoice))
        << "music that cannot play keeps what was there";
    audio.resumeMusic();
    EXPECT_FALSE(out.voices.at(SoundOutput::kMusicVoice).paused);
    audio.stopMusic();
    EXPECT_TRUE(out.voices.empty());
}

TEST_F(WebAudioTest, VolumesAreClampedOnTheirOwnBus) {
    const std::pair<float, float> cases[] = {{0.5f, 0.5f}, {-1.0f, 0.0f}, {2.0f, 1.0f}};
    for (auto [asked, heard] : cases) {
        audio.setEffectsVolume(asked);
        // Music is asked for the mirrored volume so that a mix-up of the buses shows. With -1
        // asked for effects, music is asked for 2: effects end at 0 and music at 1.
        audio.setMusicVolume(1 - asked);
        EXPECT_EQ(audio.effectsVolume(), heard);
        EXPECT_EQ(out.volumes.at(SoundOutput::Bus::Effects), heard);
        EXPECT_EQ(out.volumes.at(SoundOutput::Bus::Music), std::clamp(1 - asked, 0.0f, 1.0f));
    }
}

TEST_F(WebAudioTest, APageWithoutSoundKeepsTheIdsAndIsNotAskedAgain) {
    // The refusal is remembered for the file. Although the page takes sounds again before the
    // second play, nothing is uploaded or started, while the ids still go 1, 2.
    out.takesSound = false;
    EXPECT_EQ(audio.playEffect("title.ogg", false), 1u);
    out.takesSound = true;  // the module does not decode the file a second time
    EXPECT_EQ(audio.playEffect("title.ogg", false), 2u);
    EXPECT_TRUE(out.voices.empty());
    EXPECT_TRUE(out.seconds.empty());
    EXPECT_TRUE(log.lines.empty()) << "the page says once that it has no sound";
}

}  // namespace
