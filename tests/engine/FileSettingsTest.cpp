#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/FileSettings.h"
#include "platform/headless/HeadlessServices.h"
#include "platform/headless/TraceWriter.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using engine::FileSettings;

namespace {

class FileSettingsTest : public ::testing::Test {
  protected:
    std::string read(const std::string& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    testsupport::TempDir dir{"primer-settings"};
    std::string path = dir.path("settings");
    headless::TraceWriter trace;
    headless::TraceLog log{trace};
};

TEST_F(FileSettingsTest, ValuesSurviveANewStoreAndMissingKeysReadZero) {
    {
        FileSettings s(path, log, trace);
        EXPECT_EQ(s.getInt("SELECTINGDEX"), 0);
        EXPECT_EQ(s.getFloat("WIDTH"), 0.0f);
        s.setFloat("HEIGHT", 800.0f / 768.0f);
        s.setInt("SELECTINGDEX", 43);
    }
    FileSettings again(path, log, trace);
    EXPECT_EQ(again.getFloat("HEIGHT"), 800.0f / 768.0f);  // bit-exact round trip
    EXPECT_EQ(again.getInt("SELECTINGDEX"), 43);
    EXPECT_FALSE(fs::exists(path + ".tmp"));
    EXPECT_EQ(trace.lines().back(), "0.000 settings set SELECTINGDEX 43");
}

TEST_F(FileSettingsTest, CorruptFileGivesDefaultsAndIsKeptAside) {
    for (const char* text :
         {"WIDTH float abc\n", "WIDTH\n", "X double 1\n", "A int 1 2\n", "\x89PNG garbage"}) {
        { std::ofstream(path) << text; }
        FileSettings s(path, log, trace);
        EXPECT_EQ(s.getFloat("WIDTH"), 0.0f) << text;
        EXPECT_EQ(read(path + ".corrupt"), text);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_NE(log.lines().back().find("settings file unreadable"), std::string::npos);
    }
}

TEST_F(FileSettingsTest, FailedWriteKeepsThePreviousFile) {
    { FileSettings(path, log, trace).setInt("SELECTINGDEX", 8); }
    std::string before = read(path);
    fs::create_directory(path + ".tmp");  // the temporary file cannot be written
    FileSettings s(path, log, trace);
    s.setInt("SELECTINGDEX", 12);
    EXPECT_EQ(s.getInt("SELECTINGDEX"), 12);  // kept in memory for this run
    EXPECT_EQ(read(path), before);
    EXPECT_NE(log.lines().back().find("settings not saved"), std::string::npos);
}

TEST_F(FileSettingsTest, EmptyPathKeepsValuesInMemoryOnly) {
    FileSettings s("", log, trace);
    s.setInt("ISPLAY", 2);
    EXPECT_EQ(s.getInt("ISPLAY"), 2);
    EXPECT_TRUE(fs::is_empty(dir.path()));
}

}  // namespace
