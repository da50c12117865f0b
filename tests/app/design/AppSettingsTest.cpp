/*
 * Pins how AppSettings maps its values to the keys, types and numbers of a settings file. The
 * tests go through a real FileSettings: one compares the written file byte for byte, one reads a
 * prepared file, and one sets raw values in the store.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/design/AppSettings.h"
#include "engine/store/FileSettings.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/headless/TraceWriter.h"
#include "tests/support/TempDir.h"

namespace {

using primer::AppSettings;

class AppSettingsTest : public ::testing::Test {
  protected:
    std::string file() const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The order matters: path is made from dir, and log from trace.
    testsupport::TempDir dir{"primer-app-settings"};
    std::string path = dir.path("settings");
    headless::TraceWriter trace;
    headless::TraceLog log{trace};
};

// The view writes the four keys under the names and types that settings files of earlier
// runs hold, so such a file keeps working.
TEST_F(AppSettingsTest, WritesTheKeysThatStoredFilesHold) {
    engine::FileSettings store(path, log, trace);
    AppSettings settings(store);
    settings.setScaleFactors(800.0f / 1024, 480.0f / 768);
    settings.setMusicOn(false);
    settings.setSelectedPassage(43);
    // Read while the store is still alive, so each setter must already have reached the disk.
    // Lines come sorted by key, not in the order of the calls, and both quotients are exact in
    // binary.
    EXPECT_EQ(file(),
              "# primer settings\n"
              "HEIGHT float 0.625\n"
              "ISPLAY int 1\n"
              "SELECTINGDEX int 43\n"
              "WIDTH float 0.78125\n");
    settings.setMusicOn(true);
    EXPECT_NE(file().find("ISPLAY int 2\n"), std::string::npos) << file();
}

TEST_F(AppSettingsTest, ReadsAFileOfAnEarlierRun) {
    // The temporary stream closes the file at the end of this statement, before the store is made.
    std::ofstream(path, std::ios::binary) << "WIDTH float 1.25\n"
                                             "HEIGHT float 1.0416666\n"
                                             "SELECTINGDEX int 8\n";
    engine::FileSettings store(path, log, trace);
    const AppSettings settings(store);
    EXPECT_EQ(settings.widthFactor(), 1.25f);
    EXPECT_EQ(settings.heightFactor(), 1.0416666f);
    EXPECT_EQ(settings.selectedPassage(), 8);
    EXPECT_FALSE(settings.isMusicOn()) << "ISPLAY never written reads as 0, not as on";
}

// Only 2 means that the music plays; whatever else a file holds reads as paused.
TEST_F(AppSettingsTest, OnlyTwoMeansTheMusicIsOn) {
    struct Case {
        int stored;
        bool on;
    };
    // 3 and -2 both have the bit of 2 set, so a bit test in place of an equality would fail here.
    const Case cases[] = {{2, true}, {1, false}, {0, false}, {3, false}, {-2, false}};
    engine::FileSettings store("", log, trace);
    const AppSettings settings(store);
    for (const Case& c : cases) {
        store.setInt("ISPLAY", c.stored);
        EXPECT_EQ(settings.isMusicOn(), c.on) << "ISPLAY " << c.stored;
    }
}

}  // namespace
